/*
 * Checks the colour picker from its arithmetic up to the stored result. A region's swatch gives
 * the picker its starting colour; a tap on the strip or the square then yields a new colour, which
 * goes into the material and, as text, into the preferences under a key for that region and family
 * member. Opening the picker moves the same markers as a tap but must neither paint nor store. The
 * panel tests need OpenPanel first, since it fills the pointers and the material that the other
 * helpers and checks use.
 */
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/home/ColorPick.h"
#include "game/home/ColorPickClick.h"
#include "game/home/PlayerSkin.h"
#include "game/home/UISkin.h"
#include "game/player/save/PrefsKey.h"
#include "tests/game/home/HomeFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares channel by channel with a small tolerance, because the colours come out of float
// arithmetic. The label tells which case of a table failed.
void ExpectColor(const Color& got, const Color& want, const std::string& label) {
    EXPECT_NEAR(got.r, want.r, 1e-5f) << label;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << label;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << label;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << label;
}

class ColourTest : public primeval::testing::HomeTest {
protected:
    // The home's skin panel, open on the player's own creature with a material of its own.
    void OpenPanel() {
        LoadHome();
        // The search includes inactive objects, since the panel is closed after the load. It is
        // then activated and given a step before its picker is used.
        panel = &Require(FindObjectOfType<UISkin>(true), "UISkin");
        panel->Object().SetActive(true);
        World().Step();
        picker = panel->ColorsPickPanel.Get();
        // The tests paint on a copy, so the loaded material keeps its colours and can serve as the
        // reference for "unchanged".
        material = Material::Instantiate(*Resources::Load<Material>("HomeMaterials/Baby1"), "Own");
        panel->PlayerMate = material;
        // Sounds from loading and opening are dropped, so later counts cover only what the test
        // does.
        AudioRecorder::Current().Clear();
    }
    // A press on a point of a touch area given in fractions of its rectangle (0, 0 the bottom left).
    void Press(const char* area, float fx, float fy) const {
        SceneObject& object = *picker->Object().Find(area);
        const std::array<Vector3, 4> corners = RectTransform::Of(object).GetWorldCorners();
        // The corners run from the bottom left over the top left and top right to the bottom
        // right. Corner 3 minus corner 0 is therefore the width and corner 1 minus corner 0 the
        // height; (0.5, 0.5) lands in the centre.
        const Vector3 world = corners[0] + (corners[3] - corners[0]) * fx + (corners[1] - corners[0]) * fy;
        PointerEventData press;
        // A pointer event carries screen coordinates, so the world point is projected with the
        // picker's own camera. The handler is then called directly, without a hit test.
        press.position = RectTransformUtility::WorldToScreenPoint(picker->UiCamera.Get(), world);
        object.GetComponent<ColorPickClick>()->OnPointerDown(press);
    }
    static bool AnyColorKey() {
        for (std::size_t i = 0; i < PlayerSkin::Regions.size(); ++i)
            for (const char* id : {"", "Partner"})
                if (Prefs::HasKey(PlayerSkin::RegionKey(i, id))) return true;
        return false;
    }
    Vector2 Marker(const Ref<SceneObject>& marker) const { return RectTransform::Of(*marker).AnchoredPosition(); }

    // Plain pointers to objects of the loaded scene, null until OpenPanel has run.
    UISkin* panel = nullptr;
    ColorPick* picker = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(ColourTest, TheHueStripRunsThroughTheSaturatedColoursFromRedBackToRed) {
    struct Case {
        float y;
        Color colour;
    };
    // The strip has six equal sections, each moving one channel between 0 and 1. At 1/12, half of
    // the first section, red is still 1 and blue has reached 0.5. Positions outside 0 to 1 must
    // give red as well.
    const Case cases[] = {
        {-1.0f, Color::Red()},       {0.0f, Color::Red()},         {1.0f / 6, Color::Magenta()},
        {2.0f / 6, Color::Blue()},   {3.0f / 6, Color::Cyan()},    {4.0f / 6, Color{0, 1, 0, 1}},
        {5.0f / 6, Color{1, 1, 0, 1}}, {1.0f, Color::Red()},       {2.0f, Color::Red()},
        {1.0f / 12, Color{1, 0, 0.5f, 1}}, // halfway from red to magenta
    };
    for (const Case& c : cases) ExpectColor(ColorPick::GetHue(c.y), c.colour, "y " + std::to_string(c.y));

    struct Square {
        Color hue;
        float x, y;
        Color colour;
    };
    // x goes from white to the hue, and y darkens from the top down, so y = 1 is black for any x.
    // For red at (0.5, 0.5), white and red mix to (1, 0.5, 0.5), and half brightness makes that
    // (0.5, 0.25, 0.25).
    const Square squares[] = {
        {Color::Red(), 1, 0, Color::Red()},           {Color::Red(), 0, 0, Color::White()},
        {Color::Cyan(), 0.3f, 1, Color::Black()},     {Color::Red(), 0.5f, 0.5f, Color{0.5f, 0.25f, 0.25f, 1}},
        {Color{1, 0, 0, 0.2f}, 1, 0, Color::Red()}, // alpha always 1
    };
    for (const Square& s : squares)
        ExpectColor(ColorPick::GetSaturation(s.hue, s.x, s.y), s.colour,
                    "square " + std::to_string(s.x) + "," + std::to_string(s.y));
}

TEST_F(ColourTest, OpeningOnPureRedPlacesTheMarkersShowsThePicturesAndStoresNothing) {
    OpenPanel();
    // The swatch must have its colour before the selection, because the picker opens on it.
    panel->ColorsImage[1]->SetColor(Color::Red());
    panel->SelectSkin(1);
    EXPECT_TRUE(picker->Object().ActiveSelf());
    EXPECT_EQ(Plays("PanelShow"), 1);
    // The markers are measured from the centre of their areas. Red lies at the strip's bottom, 200
    // / 2 = 100 below it, and a full, bright colour in the square's top right corner at (100,
    // 100).
    const Vector2 hueSize{30, 200}, square{200, 200};
    EXPECT_EQ(Marker(picker->Point_Hue), (Vector2{0, -hueSize.y / 2}));
    EXPECT_EQ(Marker(picker->Point_Stauration), (Vector2{square.x / 2, square.y / 2}));
    EXPECT_EQ(picker->currentHue, Color::Red());
    EXPECT_EQ(picker->Image_ColorPre->GetColor(), Color::Red());
    ExpectColor(panel->ColorsImage[1]->GetColor(), Color::Red(), "swatch");
    EXPECT_FALSE(AnyColorKey());
    EXPECT_EQ(material->GetColor("_Color2"), Resources::Load<Material>("HomeMaterials/Baby1")->GetColor("_Color2"));

    // The generated pictures: the strip from red at the bottom through blue to red, the square
    // white at the top left, the hue at the top right, black along the bottom.
    const Texture2D& strip = *picker->Hue_Sprite->GetTexture();
    EXPECT_EQ(strip.Width(), 50);
    EXPECT_EQ(strip.Height(), 50);
    ExpectColor(strip.GetPixel(3, 0), Color::Red(), "strip bottom");
    // Row 25 of 50 stands for the position 25 / 50 = 0.5, which is cyan.
    ExpectColor(strip.GetPixel(3, 25), Color::Cyan(), "strip middle");
    EXPECT_EQ(picker->Hue->GetSprite(), picker->Hue_Sprite);
    const Texture2D& box = *picker->Saturation_Sprite->GetTexture();
    EXPECT_EQ(box.Width(), 200);
    const float top = 1.0f - 1.0f / 200; // the top row is one pixel below full brightness
    ExpectColor(box.GetPixel(0, 199), Color{top, top, top, 1}, "square top left");
    // Column 199 stands for x = 199 / 200, so the hue is not quite full: green and blue keep 0.005
    // of white, times the row's brightness of 0.995.
    ExpectColor(box.GetPixel(199, 199), Color{top, (1.0f - 199.0f / 200) * top, (1.0f - 199.0f / 200) * top, 1},
                "square top right");
    ExpectColor(box.GetPixel(150, 0), Color::Black(), "square bottom");

    // Beside the swatch: the body regions above their slot's middle, belly and detail below.
    const Vector2 size{320, 300};
    for (int region = 0; region < 4; ++region) {
        panel->SelectSkin(region);
        // The slot is two levels above the swatch image. The picker stands one full width (320) to
        // its right and half a height (150) up or down. Each further selection moves the picker
        // that is already open.
        const Vector2 slot =
            RectTransform::Of(*panel->ColorsImage[region]->Object().Parent()->Parent()).AnchoredPosition();
        const float half = region == 1 || region == 2 ? size.y / 2 : -size.y / 2;
        EXPECT_EQ(RectTransform::Of(picker->Object()).AnchoredPosition(), (Vector2{slot.x + size.x, slot.y + half}))
            << region;
    }
}

TEST_F(ColourTest, TapsOnTheSquareAndTheStripColourTheRegionAndStoreItAtOnce) {
    OpenPanel();
    panel->ColorsImage[2]->SetColor(Color::Red());
    panel->SelectSkin(2);
    AudioRecorder::Current().Clear();

    // Press measures from the bottom and the square's y from the top, so this is (0, 0) of the
    // square: white.
    Press("Saturation", 0, 1); // top left
    ExpectColor(material->GetColor("_Color3"), Color::White(), "top left");
    EXPECT_EQ(Prefs::GetString("PlayerSkin_Body2"), PrefsKey::ColorText(material->GetColor("_Color3")));
    EXPECT_EQ(Plays("ButtonClick"), 1);
    for (float x : {0.0f, 0.4f, 1.0f}) {
        Press("Saturation", x, 0);
        ExpectColor(material->GetColor("_Color3"), Color::Black(), "bottom " + std::to_string(x));
    }
    // The previous tap left the region black, which has no hue. Red comes back because the picker
    // keeps its hue apart from the chosen colour.
    Press("Saturation", 1, 1);
    ExpectColor(material->GetColor("_Color3"), Color::Red(), "top right");

    // Halfway up the strip: cyan, and the square shows it.
    Press("Hue", 0.5f, 0.5f);
    EXPECT_NEAR(Marker(picker->Point_Hue).y, 0.0f, 1e-3f);
    ExpectColor(material->GetColor("_Color3"), Color::Cyan(), "cyan");
    const float top = 1.0f - 1.0f / 200;
    ExpectColor(picker->Saturation_Sprite->GetTexture()->GetPixel(199, 199),
                Color{(1.0f - 199.0f / 200) * top, top, top, 1}, "square of cyan");
    EXPECT_EQ(PrefsKey::GetColor(Prefs::GetString("PlayerSkin_Body2")), material->GetColor("_Color3"));

    // The reset swatches: back to the colour before the edit, and to the default.
    picker->ResetPreviousColor();
    ExpectColor(material->GetColor("_Color3"), Color::Red(), "previous");
    // The reset takes whatever colour this swatch holds, so a mixed colour is put there to
    // exercise hue, saturation and brightness together.
    picker->Image_ColorReset->SetColor(Color{0.2f, 0.4f, 0.6f, 1});
    picker->ResetColor();
    // The pure hue of (0.2, 0.4, 0.6) is (0, 0.5, 1). With 0.5 kept as 128 / 255, green becomes
    // 0.2 + 0.4 * 0.50196 = 0.40078 instead of 0.4.
    const Color reset = material->GetColor("_Color3");
    // The hue is kept in 8 bits: green 128 / 255 rather than 0.5.
    ExpectColor(reset, Color{0.2f, 0.2f + 0.4f * 128.0f / 255, 0.6f, 1}, "reset");
    EXPECT_EQ(PrefsKey::GetColor(Prefs::GetString("PlayerSkin_Body2")), reset);
    // Editing one region must leave the keys of the others alone.
    EXPECT_FALSE(Prefs::HasKey("PlayerSkin_Belly"));
}

TEST_F(ColourTest, AMemberWithoutColoursKeepsItsMaterialAndShowsWhiteSwatches) {
    OpenPanel();
    const auto partner = PartnerRecord();
    const auto skin = partner->SkinMaterial();
    const Color before = skin->GetColor("_Color1");
    Prefs::SetString("PlayerSkin_Belly", PrefsKey::ColorText(Color::Blue())); // the player's own, not the member's
    // The panel is already open, so the member is put in by hand and the swatches are read again.
    // They stay white because the partner has no stored colours, even though the player has a blue
    // belly.
    panel->PlayerMate = skin;
    panel->familyData = partner;
    panel->InitImageColor();
    for (const Ref<Image>& swatch : panel->ColorsImage) EXPECT_EQ(swatch->GetColor(), Color::White());

    // Selecting opens the picker on the white swatch. Were that treated as an edit, the partner's
    // belly would turn white and be stored so; only the tap below may do that.
    panel->SelectSkin(0);
    EXPECT_EQ(skin->GetColor("_Color1"), before);
    EXPECT_FALSE(Prefs::HasKey("PlayerSkin_BellyPartner"));
    Press("Saturation", 1, 1);
    EXPECT_EQ(Prefs::GetString("PlayerSkin_BellyPartner"), PrefsKey::ColorText(skin->GetColor("_Color1")));
    EXPECT_EQ(PrefsKey::GetColor(Prefs::GetString("PlayerSkin_Belly")), Color::Blue());

    // Closing the picker plays its cue; leaving the panel closes it silently and forgets the member.
    AudioRecorder::Current().Clear();
    // The close request goes through the same call as a region, with a reserved index in place of
    // the region's.
    panel->SelectSkin(UISkin::kClosePicker);
    EXPECT_FALSE(picker->Object().ActiveSelf());
    EXPECT_EQ(Plays("PanelHide"), 1);
    // The picker is opened again so that leaving the panel has something to close.
    panel->SelectSkin(3);
    AudioRecorder::Current().Clear();
    panel->Object().SetActive(false);
    EXPECT_FALSE(picker->Object().ActiveSelf());
    EXPECT_EQ(panel->currentIndex, UISkin::kPanelLeft);
    EXPECT_FALSE(panel->familyData);
    EXPECT_EQ(Plays("PanelHide"), 0);
    EXPECT_EQ(Problems(), "");
}

TEST_F(ColourTest, ThePlayersCreatureTakesItsStoredColoursOnStart) {
    Prefs::SetString("PlayerSkin_Detail", PrefsKey::ColorText(Color{0.1f, 0.2f, 0.3f, 1}));
    LoadHome();
    auto own = Material::Instantiate(*Resources::Load<Material>("HomeMaterials/Baby1"), "Own");
    SceneObject& holder = *SceneObject::Create("Model");
    PlayerSkin& skin = *holder.AddComponent<PlayerSkin>();
    // The material has to be in place before the step, in which the component starts and applies
    // the stored colours.
    skin.PlayerMate = own;
    World().Step();
    EXPECT_EQ(own->GetColor("_Color4"), (Color{0.1f, 0.2f, 0.3f, 1}));
    // A region without a stored colour keeps the colour the material came with.
    EXPECT_EQ(own->GetColor("_Color1"), Resources::Load<Material>("HomeMaterials/Baby1")->GetColor("_Color1"));
}

} // namespace
