/*
 * Drives a slider, toggles and an input field both from code and through the event system, and
 * checks what their listeners hear. Each listener appends to a list, so the tests compare the
 * number and order of reports as well as their values. Pointer presses go by screen position,
 * which is why the controls sit on images that can be hit and why the tapped points follow from
 * their places around the screen centre (640, 360).
 */
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class WidgetTest : public primeval::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    SceneObject* canvas = nullptr;
};

TEST_F(WidgetTest, SliderReportsEveryChangeOfItsValueFromCodeToo) {
    SceneObject* o = MakeImage(canvas, "Slider", {0, 0}, {200, 20});
    auto* slider = o->AddComponent<Slider>();
    SceneObject* fill = MakeRect(o, "Fill", {0, 0}, {0, 0});
    slider->SetFillRect(&RectTransform::Of(*fill));
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    struct Step {
        float write;
        float value;
        bool reports;
    };
    slider->SetMaxValue(10);
    // The slider runs from 0 to 10 here. Writing 5 again changes nothing and is not reported; 12
    // and -3 are clamped first, and the clamped value is the one reported.
    const Step steps[] = {{5, 5, true}, {5, 5, false}, {12, 10, true}, {-3, 0, true}, {2.5f, 2.5f, true}};
    for (const Step& s : steps) {
        reported.clear();
        slider->SetValue(s.write);
        EXPECT_FLOAT_EQ(slider->Value(), s.value) << "write " << s.write;
        EXPECT_EQ(reported, s.reports ? std::vector<float>{s.value} : std::vector<float>{})
            << "write " << s.write;
    }
    // 2.5 of 10 is a quarter of the way along.
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill).AnchorMax().x, 0.25f); // the fill stretches to the value

    reported.clear();
    slider->SetWholeNumbers(true); // 2.5 rounds to 2 and reports it
    slider->SetValueWithoutNotify(7);
    // The silent 7 is above the new maximum, so it drops to 5, and that change is reported. The
    // list therefore holds 2 and 5, but no 7.
    slider->SetMaxValue(5);
    EXPECT_EQ(reported, (std::vector<float>{2, 5}));
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);

    // Pressing along the slider sets the value under the pointer.
    reported.clear();
    // Whole numbers go off before the presses, or 0.25 and 0.75 would be rounded.
    slider->SetWholeNumbers(false);
    // Lowering the maximum cuts the value from 5 to 1. This is the 1.0 that heads the reports
    // below, before any press.
    slider->SetMaxValue(1);
    // The slider covers x = 540 to 740, so (590 - 540) / 200 = 0.25 and (690 - 540) / 200 = 0.75.
    // The release at the same point adds no report.
    events->ProcessPointer(0, {590, 360}, true); // a quarter of the way along
    events->ProcessPointer(0, {690, 360}, true); // dragged to three quarters
    events->ProcessPointer(0, {690, 360}, false);
    EXPECT_EQ(reported, (std::vector<float>{1.0f, 0.25f, 0.75f}));
}

TEST_F(WidgetTest, TogglesOfAGroupKeepOneOn) {
    SceneObject* groupObject = MakeRect(canvas, "Group", {0, 0}, {300, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The centres stand at x = 540, 640 and 740 on the screen.
        SceneObject* o = MakeImage(groupObject, "T" + std::to_string(i), {-100.0f + 100 * i, 0}, {80, 80});
        auto* t = o->AddComponent<Toggle>();
        // Only the first toggle starts on. The state is set before the listener is added, so the
        // list starts empty.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time a toggle
        // reports.
        t->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Tap(0, {640, 360}); // the middle one
    // The toggle that gives way reports before the one that was tapped.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    changes.clear();
    Tap(0, {640, 360}); // switching the only one off is refused, and still reported
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1+"}));

    group->SetAllowSwitchOff(true);
    changes.clear();
    Tap(0, {640, 360});
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(WidgetTest, InputFieldTypesReportsAndEndsTheEditWhenItLosesFocus) {
    SceneObject* o = MakeImage(canvas, "NameInput", {0, 0}, {300, 60});
    auto* field = o->AddComponent<InputField>();
    SceneObject* label = MakeRect(o, "Text", {0, 0}, {300, 60});
    field->SetTextComponent(label->AddComponent<Text>());
    SceneObject* hint = MakeRect(o, "Placeholder", {0, 0}, {300, 60});
    field->SetPlaceholder(hint->AddComponent<Text>());
    // The limit counts characters, not bytes: "ë" takes two bytes in UTF-8 but uses up one place,
    // and only the "!" is dropped.
    field->SetCharacterLimit(4);
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    field->TypeText("ignored"); // not focused
    EXPECT_TRUE(changed.empty());
    Tap(0, {640, 360});
    EXPECT_TRUE(field->IsFocused());
    field->TypeText("Rëxy!");
    EXPECT_EQ(changed, (std::vector<std::string>{"R", "Rë", "Rëx", "Rëxy"})); // four characters at most
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "Rëxy");
    // The hint is hidden while the field holds text.
    EXPECT_FALSE(hint->GetComponent<Text>()->Enabled());
    EXPECT_TRUE(ended.empty());

    // Selecting something else ends the edit once.
    SceneObject* other = MakeImage(canvas, "Other", {0, 200}, {100, 60});
    other->AddComponent<Button>();
    // 200 above the centre is y = 560, well outside the field, which ends at y = 390. The button
    // makes the image something that can be selected.
    Tap(0, {640, 560});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Rëxy"}));

    // The path action types into the field and submits.
    changed.clear();
    ended.clear();
    // Emptying the text from code is reported too. It comes after the lists are cleared, so an
    // empty string heads the changes below.
    field->SetText("");
    // The field lost its focus above, yet one frame is enough for the action to type all three
    // letters and end the edit. The field stays selected afterwards.
    UISystem::Get().Type("Canvas/NameInput", "Ann");
    World().Step();
    EXPECT_EQ(changed, (std::vector<std::string>{"", "A", "An", "Ann"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(events->CurrentSelectedGameObject(), o);
}

TEST_F(WidgetTest, AllSelectablesListsTheActiveControls) {
    SceneObject* a = MakeImage(canvas, "A", {0, 0}, {10, 10});
    a->AddComponent<Button>();
    SceneObject* b = MakeImage(canvas, "B", {0, 0}, {10, 10});
    b->AddComponent<InputField>();
    // Buttons and input fields are both listed; deactivating the object of one takes it off the
    // list without a frame step.
    EXPECT_EQ(Selectable::AllSelectables().size(), 2u);
    b->SetActive(false);
    ASSERT_EQ(Selectable::AllSelectables().size(), 1u);
    EXPECT_EQ(&Selectable::AllSelectables()[0]->Object(), a);
}

} // namespace
