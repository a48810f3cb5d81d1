/*
 * Templates and scenes are loaded from the test content folder to check how object references
 * resolve, how copies and overrides behave, and how bad files and async loads fail. A reflected
 * component holds one reference of each interesting kind, and the tests compare those references
 * with objects found by path in the loaded tree. A template is shared per path, so instances must
 * get their own objects while the template stays as loaded. Scene tests go on to check the moment
 * of activation: what is replaced, what survives and what a failed load leaves in place.
 */
#include "engine/core/Error.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Carries the references under test: to a child, to its own object, to a component on another
// object, to something outside the tree, and a list of them. The content files set these through
// the names given in Reflect.
class Linker : public Component {
    ENGINE_TYPE(Linker, Component)
public:
    std::string label;
    // The initializer doubles as the default when a file leaves the field out, which the first
    // test relies on.
    float weight = 1.5f;
    Ref<SceneObject> child;
    Ref<SceneObject> self;
    Ref<Linker> partner;
    // Left unset or pointed at an object outside the copied tree, so copying must keep it as it is
    // instead of remapping it.
    Ref<SceneObject> outside;
    std::vector<Ref<SceneObject>> list;
    int type = 0; // a field named like a key of the component entry
    // The strings are the keys content files use, so renaming one breaks the files that set it. A
    // key that matches none of them is a load error, as the misspelled "lable" case shows.
    static void Reflect(TypeBuilder<Linker>& t) {
        t.Field("label", &Linker::label);
        t.Field("weight", &Linker::weight);
        t.Field("child", &Linker::child);
        t.Field("self", &Linker::self);
        t.Field("partner", &Linker::partner);
        t.Field("outside", &Linker::outside);
        t.Field("list", &Linker::list);
        t.Field("type", &Linker::type);
    }
};
ENGINE_REGISTER(Linker)

class ContentTest : public primeval::testing::WorldTest {
protected:
    // Set in Configure so that the world already has the folder when a test body asks for its
    // first template or scene.
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder(); }
};

TEST_F(ContentTest, TemplateLoadsOnceWithResolvedReferences) {
    auto t = Resources::Load<Template>("Templates/Pair");
    ASSERT_TRUE(t);
    EXPECT_EQ(t, Resources::Load<Template>("Templates/Pair")); // one shared object per path
    SceneObject* root = t->Root();
    auto* link = root->GetComponent<Linker>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->label, "root");
    EXPECT_FLOAT_EQ(link->weight, 1.5f); // the declared default
    EXPECT_EQ(link->child.Get(), root->Find("Body/Head"));
    EXPECT_EQ(link->self.Get(), root);
    // A component reference resolves to the component on the object at that path, not to the
    // object itself.
    EXPECT_EQ(link->partner.Get(), root->Find("Body/Head")->GetComponent<Linker>());
    ASSERT_EQ(link->list.size(), 2u);
    EXPECT_EQ(link->list[0].Get(), root->Find("Body"));
    EXPECT_EQ(root->Find("Body/Head")->Layer(), Layers::kWater);
    EXPECT_TRUE(root->IsTemplate());
}

TEST_F(ContentTest, InstantiateRemapsInternalReferencesAndKeepsOutsideOnes) {
    auto t = Resources::Load<Template>("Templates/Pair");
    SceneObject* outside = SceneObject::Create("Outside");
    // Set on the loaded template before any copy is made, so that both the first copy and the copy
    // of that copy have to carry it over.
    t->Root()->GetComponent<Linker>()->outside = outside;

    SceneObject* a = Instantiate(*t);
    // Copying a copy checks that remapping works from live objects too: b must point into b, never
    // back into a or the template.
    SceneObject* b = Instantiate(*a, Vector3(5, 0, 0), Quaternion::Identity());
    for (SceneObject* copy : {a, b}) {
        auto* link = copy->GetComponent<Linker>();
        EXPECT_EQ(link->child.Get(), copy->Find("Body/Head"));
        EXPECT_EQ(link->self.Get(), copy);
        EXPECT_EQ(link->partner.Get(), copy->Find("Body/Head")->GetComponent<Linker>());
        EXPECT_EQ(link->list[1].Get(), copy->Find("Body/Head"));
        EXPECT_EQ(link->outside.Get(), outside);
        EXPECT_FALSE(copy->IsTemplate());
        EXPECT_EQ(copy->Tag(), "Creature");
    }
    EXPECT_EQ(a->Name(), "Pair(Clone)");
    // Each copy appends its own suffix to the name of its source, so copying "Pair(Clone)" gives
    // two.
    EXPECT_EQ(b->Name(), "Pair(Clone)(Clone)");
    // Without a position argument the copy keeps the template's own (1, 2, 3); b is given (5, 0,
    // 0), which replaces it.
    EXPECT_TRUE(ApproxEqual(a->Position(), Vector3(1, 2, 3)));
    EXPECT_TRUE(ApproxEqual(b->Position(), Vector3(5, 0, 0)));
    // Children move with the new root: the head sits 1 above it, so a root at (5, 0, 0) puts the
    // head at (5, 1, 0).
    EXPECT_TRUE(ApproxEqual(b->Find("Body/Head")->Position(), Vector3(5, 1, 0)));

    // A component copy answers the copied component.
    Linker* headLink = Instantiate(*a->Find("Body/Head")->GetComponent<Linker>());
    // The label shows that the result belongs to the copy of the head, and the next check that it
    // is not the source component handed back.
    EXPECT_EQ(headLink->label, "head");
    EXPECT_NE(headLink, a->Find("Body/Head")->GetComponent<Linker>());
}

TEST_F(ContentTest, SceneFileWithTemplateInstancesOverridesAndCrossReferences) {
    World().Scenes().LoadNow("Small");
    EXPECT_EQ(World().ActiveScene().Name(), "Small");
    SceneObject* first = SceneObject::FindByName("First");
    SceneObject* second = SceneObject::FindByName("Second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetComponent<Linker>()->label, "first");
    // An instance override can point at another object of the scene, while references set inside
    // the template still stay within the instance.
    EXPECT_EQ(first->GetComponent<Linker>()->outside.Get(), SceneObject::FindByName("Outside"));
    EXPECT_EQ(first->GetComponent<Linker>()->child.Get(),
              first->Find("Body/Head")); // template refs stay internal
    SceneObject* firstHead = first->Find("Body/Head");
    EXPECT_FALSE(firstHead->ActiveSelf());
    EXPECT_EQ(firstHead->GetComponent<Linker>()->label, "first head");
    EXPECT_NE(first->Find("Extra"), nullptr);
    // This reference goes from one instance into the inside of another, so it can only be resolved
    // against the objects built for the scene, not against the template.
    EXPECT_EQ(second->GetComponent<Linker>()->partner.Get(), firstHead->GetComponent<Linker>());
    EXPECT_EQ(second->GetComponent<Linker>()->label, "root"); // not overridden
    EXPECT_TRUE(ApproxEqual(second->Position(), Vector3(10, 0, 0)));
    // The template itself is untouched by the instances' overrides.
    EXPECT_TRUE(Resources::Load<Template>("Templates/Pair")->Root()->Find("Body/Head")->ActiveSelf());
}

TEST_F(ContentTest, TemplateInsideATemplateTakesOverridesAndReferences) {
    auto t = Resources::Load<Template>("Templates/Outer");
    ASSERT_TRUE(t);
    SceneObject* outer = Instantiate(*t);
    SceneObject* inner = outer->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetComponent<Linker>()->label, "inner");
    EXPECT_EQ(inner->GetComponent<Linker>()->outside.Get(), outer); // "." is the outer file's root
    EXPECT_EQ(inner->GetComponent<Linker>()->child.Get(), inner->Find("Body/Head"));
    // A reference in the outer template can reach into the nested instance, and after
    // instantiation it must lead to the copied head.
    EXPECT_EQ(outer->GetComponent<Linker>()->child.Get(), inner->Find("Body/Head"));
    EXPECT_TRUE(ApproxEqual(inner->Find("Body")->LocalScale(), Vector3(2, 2, 2)));
}

// A component entry has its own "type" key, so a field of the same name needs another place in the
// file; the value 3 must land in the field while the entry still creates a Linker.
TEST_F(ContentTest, AFieldNamedLikeAnEntryKeyIsSetThroughFields) {
    auto t = Resources::Load<Template>("Templates/TypeField");
    auto* link = t->Root()->GetComponent<Linker>();
    EXPECT_EQ(link->label, "typed");
    EXPECT_EQ(link->type, 3);
}

// One broken file and the pieces of text that must all appear in its error message, in no
// particular order.
struct BadCase {
    const char* path;
    std::vector<const char*> fragments;
};

TEST_F(ContentTest, BadFilesFailWithFileObjectPathAndField) {
    // The misspelling "lable" is deliberate: the message has to quote the key exactly as the file
    // has it, with its index in the component list.
    const BadCase cases[] = {
        {"Bad/UnknownField",
         {"content/Bad/UnknownField.json", "object 'Root/Leg'", "field 'components[0].Linker.lable'",
          "no field"}},
        {"Bad/WrongType", {"content/Bad/WrongType.json", "object 'Root/Leg'", "weight", "expected a number"}},
        {"Bad/MissingRef", {"content/Bad/MissingRef.json", "object 'Root'", "child", "Nope/Gone"}},
        {"Bad/NotJson", {"content/Bad/NotJson.json", "not valid JSON"}},
        {"Bad/UnknownType", {"content/Bad/UnknownType.json", "object 'Root/Tail'", "NoSuchComponent"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Reaching the line after Load means that nothing was thrown, so it is reported as a
        // failure. An exception of another type is not caught here and fails the test as a whole.
        try {
            Resources::Load<Template>(c.path);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
            for (const char* f : c.fragments)
                EXPECT_NE(std::string(e.what()).find(f), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContentTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    World().Scenes().LoadNow("Small");
    auto op = SceneManager::LoadSceneAsync("Chain");
    ASSERT_TRUE(op);
    // Must come before the first step, otherwise the new scene could activate as soon as its load
    // is ready.
    op->SetAllowSceneActivation(false);
    std::vector<std::string> changes;
    World().Scenes().activeSceneChanged.AddListener(
        [&](std::string from, std::string to) { changes.push_back(from + ">" + to); });
    // Progress may stand still between frames but must not go back, so each value is compared with
    // the one before.
    float last = 0;
    for (int i = 0; i < 10; ++i) {
        World().Step();
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(World().ActiveScene().Name(), "Small");

    op->SetAllowSceneActivation(true);
    World().Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(World().ActiveScene().Name(), "Chain");
    // Comparing the whole list also proves that the event fired exactly once, with the old name
    // first.
    EXPECT_EQ(changes, std::vector<std::string>{"Small>Chain"});
    EXPECT_EQ(SceneObject::FindByName("First"), nullptr);
    EXPECT_NE(SceneObject::FindByName("Marker"), nullptr);
    // An unknown scene name is refused at once with a null operation, unlike broken content, which
    // fails later.
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
}

TEST_F(ContentTest, AsyncLoadOfBadContentFailsAtNinetyPercentAndActivatesNothing) {
    World().Scenes().LoadNow("Small");
    auto op = SceneManager::LoadSceneAsync("Broken");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    // Stops at 0.9 or after ten frames, so a load that never gets there fails the checks below
    // instead of hanging the test.
    for (int i = 0; i < 10 && op->Progress() < 0.9f; ++i) {
        EXPECT_FALSE(op->Failed()); // the content is read when the load reaches 0.9
        World().Step();
    }
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_TRUE(op->Failed());
    EXPECT_GE(Log::Count(LogLevel::Error), 1u);
    op->SetAllowSceneActivation(true);
    World().Step();
    // A failed load still finishes once activation is allowed, so code waiting on IsDone is
    // released and has to look at Failed as well.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(World().ActiveScene().Name(), "Small");
    EXPECT_NE(SceneObject::FindByName("First"), nullptr);
}

TEST_F(ContentTest, ObjectsKeptAcrossLoadsSurvive) {
    World().Scenes().LoadNow("Small");
    SceneObject* keeper = SceneObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // A handle, not a raw pointer, because the object is destroyed by the load and the handle can
    // still be asked about it afterwards.
    Ref<SceneObject> outside(SceneObject::FindByName("Outside"));
    SceneManager::LoadScene("Chain");
    World().Step();
    EXPECT_FALSE(outside);
    // Comparing pointers shows that the same object was carried over, not recreated under its old
    // name.
    EXPECT_EQ(SceneObject::FindByName("Keeper"), keeper);
}

} // namespace
