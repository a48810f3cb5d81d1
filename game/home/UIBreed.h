#pragma once

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"
#include "game/home/ChildData.h"
#include "game/home/FamilyData.h"

#include <string>
#include <string_view>
#include <vector>

class UISkin;

namespace Home {

class UIHomeScene;

// The breeding panel of the home: the family list (the partner and the bought
// children with their names, levels, experience, follow toggles and skin
// buttons) and the purchase of the next child, which takes the coins and
// hands the child to the nest's egg sequence through the hub.
class UIBreed : public engine::Component {
    ENGINE_TYPE(UIBreed, engine::Component)
public:
    static constexpr const char* kPartnerPanel = "PartnerPanel";
    static constexpr const char* kBuyDinoPanel = "BuyDinoPanel";
    static constexpr const char* kRequireLevelPanel = "RequireLevelPanel";
    // Children of the panels and of a list row.
    static constexpr const char* kPriceText = "Contanier/Coin/Text";
    static constexpr const char* kLevelNotice = "Contanier/text_info";
    static constexpr const char* kRowToggle = "Toggle";
    static constexpr const char* kRowName = "InputName";
    static constexpr const char* kRowLevel = "LevelBack/Text";
    static constexpr const char* kRowExp = "LevelBack/ExpBack/ExpSlider";
    static constexpr const char* kLevelPrefix = "Level: ";
    // The banner refusing a second egg.
    static constexpr const char* kEggKind = "Egg";
    static constexpr const char* kEggHeader = "Have Egg";
    static constexpr const char* kEggDescription = "Dinosaur egg is hatching";
    static constexpr float kFadeDelay = 0.8f;

    engine::Ref<engine::SceneObject> PartnerPanel;
    engine::Ref<engine::SceneObject> BuyDinoPanel;
    engine::Ref<engine::SceneObject> RequireLevelPanel;
    engine::Ref<engine::SceneObject> BreedButton;
    engine::AssetRef<FamilyData> Partner;
    std::vector<engine::AssetRef<ChildData>> Childs;
    std::vector<engine::Ref<engine::SceneObject>> ChildsUI;
    engine::Ref<engine::SceneObject> PartnerUI;
    engine::Ref<engine::Animator> FoldAnimator;
    bool IsFold = true;
    engine::Ref<UIHomeScene> UIHomeSet;
    engine::Ref<UISkin> SkinSet;
    std::vector<engine::Ref<engine::Renderer>> Renders;
    engine::AssetRef<ChildData> currentData;

    void Start() override;

    // The rows of the bought children and of the found partner; the breeding
    // button hides once every child is bought.
    void InitData();
    // Refuses without a partner or while an egg incubates; otherwise offers the
    // first child not bought (or the level notice).
    void StartBreed();
    void ShowBuyData();
    // Buys currentData once it has a name and the coins suffice.
    void BuyDinosaur();
    void SetUnfoldState();
    void ShowPanel(const std::string& name);
    void HidePanel(const std::string& name);
    void SetFollowState(const engine::AssetRef<FamilyData>& data);
    void ShowSkinPanel(const engine::AssetRef<FamilyData>& data);
    // Every creature's name label shows its stored name again.
    void ResetFamilyName();

    // Name fields: a non-empty value is stored; the complete handlers of the
    // family list also refresh the labels, whatever the value.
    void OnNameInput(const std::string& value);
    void OnCompleteInput(const std::string& value);
    void OnNameInput_Partner(const std::string& value);
    void OnCompleteInput_Partner(const std::string& value);
    void OnNameInput_Child_1(const std::string& value) { NameChild(0, value, false); }
    void OnNameInput_Child_2(const std::string& value) { NameChild(1, value, false); }
    void OnNameInput_Child_3(const std::string& value) { NameChild(2, value, false); }
    void OnNameInput_Child_4(const std::string& value) { NameChild(3, value, false); }
    void OnNameInput_Child_5(const std::string& value) { NameChild(4, value, false); }
    void OnNameInput_Child_6(const std::string& value) { NameChild(5, value, false); }
    void OnCompleteInput_Child_1(const std::string& value) { NameChild(0, value, true); }
    void OnCompleteInput_Child_2(const std::string& value) { NameChild(1, value, true); }
    void OnCompleteInput_Child_3(const std::string& value) { NameChild(2, value, true); }
    void OnCompleteInput_Child_4(const std::string& value) { NameChild(3, value, true); }
    void OnCompleteInput_Child_5(const std::string& value) { NameChild(4, value, true); }
    void OnCompleteInput_Child_6(const std::string& value) { NameChild(5, value, true); }

    static void Reflect(engine::TypeBuilder<UIBreed>& t);

private:
    // Buttons pass a family record by its resource path.
    void SetFollowStateOf(const std::string& path);
    void ShowSkinPanelOf(const std::string& path);
    void NameChild(std::size_t index, const std::string& value, bool complete);
    void ShowRow(engine::SceneObject& row, bool follows, const std::string& name) const;
    engine::SceneObject* PanelOf(std::string_view name) const;
};

} // namespace Home
