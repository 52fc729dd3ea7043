/*
 * Pins down the order in which the scene runs hooks, routines, destruction, scene loads and the
 * end of services. Witness components write their name and hook into the fixture's journal, the
 * driver moves the frames on, and each test compares the text gathered since the last Take.
 * Cloning and reparenting are checked on the objects themselves.
 */
#include "engine/runtime/application.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"
#include "support/basics/logged_errors.h"
#include "support/engine/engine_driver.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

/// Writes each of its hooks into a shared journal.
class Witness : public Component {
public:
    Witness(std::string& journal, std::string name, int priority = 0)
        : _journal(journal), _name(std::move(name)), _priority(priority) {}

    std::function<void()> onUpdate;
    Handle<SceneObject> target;

    // Notes 1 before its first wait, 2 from the nested routine at the end of a later frame, 3 as
    // soon as that one returns, and 4 a second after.
    Routine Count() {
        Note("1");
        co_await NextFrame();
        co_await Nested();
        Note("3");
        co_await Seconds(1);
        Note("4");
    }

    Routine Fail() {
        co_await NextFrame();
        throw std::runtime_error("routine broke");
    }

private:
    Routine Nested() {
        co_await EndOfFrame();
        Note("2");
    }

    int Priority() const override { return _priority; }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override {
        if (onUpdate)
            onUpdate();
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
    bool OnMessage(std::string_view name, std::string_view argument) override {
        // Noted whatever the message is called; a true answer does not stop the message, which
        // goes on up from b to a in the first test.
        Note(std::string(argument));
        return name == "Say";
    }
    // The copy writes to the same journal under the same name, and its target still points into
    // the original until Relink.
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Witness>(*this); }
    void Relink(const CloneMap& copies) override { copies.Relink(target); }

    void Note(const std::string& what) { _journal += _name + "." + what + " "; }

    std::string& _journal;
    std::string _name;
    int _priority;
};

/// A service that notes its end in the journal of the running test.
template <char NAME>
struct NotedService {
    static inline std::string* journal = nullptr;
    ~NotedService() { *journal += NAME; }
    int uses = 0;
};

struct SceneTest : testing::Test {
    Witness& Add(SceneObject& object, int priority = 0) {
        return object.AddComponent<Witness>(journal, object.Name(), priority);
    }
    std::string Take() { return std::exchange(journal, {}); }

    // Declared before the driver and so destroyed after it, since hooks that run while the driver
    // ends still write here.
    std::string journal;
    Testing::EngineDriver driver{{.graphics = false}};
};

TEST_F(SceneTest, BuildersFinishBeforeHooksRunInPriorityThenCreationOrder) {
    Scene::RegisterTemplate("Prefabs/a", [&](SceneObject& root) {
        Add(root);
        Add(root.AddChild("b"), -1);
        SceneObject& hidden = root.AddChild("c");
        Add(hidden);
        hidden.SetActive(false);
        // Three witnesses are attached by now, yet none has had a hook: they wait until the
        // builder returns.
        EXPECT_EQ(journal, "");
    });
    SceneObject& root = *Scene::Instantiate("Prefabs/a");
    driver.Step();
    // Priority -1 puts b before a, though a was added first; the hidden c gets no hook, not even
    // create.
    EXPECT_EQ(Take(), "b.create b.enable a.create a.enable b.start a.start ");
    EXPECT_TRUE(Scene::Find("/a/b"));
    EXPECT_FALSE(Scene::Find("c"));
    EXPECT_TRUE(root.Find("b")->SendMessageUpwards("Say", "hello"));
    EXPECT_EQ(Take(), "b.hello a.hello ");

    driver.Send(AppEvent::Paused);
    driver.Send(AppEvent::Resumed);
    driver.Quit();
    // Disabling keeps the priority order, b before a, but destroying goes from the parent down, a
    // before b.
    EXPECT_EQ(Take(), "b.pause a.pause b.resume a.resume b.quit a.quit b.disable a.disable a.destroy b.destroy ");
}

TEST_F(SceneTest, DestructionWaitsForTheEndOfTheUpdateAndMayComeFromInsideAHook) {
    const Handle<Witness> first = &Add(SceneObject::Create("a"));
    const Handle<Witness> second = &Add(first->Object().AddChild("b"));
    const Handle<Witness> third = &Add(SceneObject::Create("c"));
    first->onUpdate = [&] {
        // A second call in the same update changes nothing, and b's hook, which runs later in that
        // update, still finds the object alive.
        first->Object().Destroy();
        first->Object().Destroy();
    };
    second->onUpdate = [&] { EXPECT_TRUE(first); };
    // The raw pointer is captured because the handle turns empty at once, while the object can
    // still be read until its hook returns.
    third->onUpdate = [&, self = third.Get()] {
        self->Object().DestroyImmediate();
        EXPECT_FALSE(third);
        EXPECT_EQ(self->Object().Name(), "c");
    };
    driver.Step(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Scene::Roots().empty());
}

TEST_F(SceneTest, RoutinesStartAtOnceAndEndWithTheirOwner) {
    Witness& witness = Add(SceneObject::Create("a"));
    driver.Step();
    Take();
    witness.StartRoutine(witness.Count());
    EXPECT_EQ(Take(), "a.1 ");
    // 0.9 seconds pass the frame waits but not the one second; 0.2 more make 1.1 and let the last
    // note through.
    driver.Wait(0.9);
    EXPECT_EQ(Take(), "a.2 a.3 ");
    driver.Wait(0.2);
    EXPECT_EQ(Take(), "a.4 ");

    witness.StartRoutine(witness.Count());
    // Fails the test if it ever runs: the wait of 2 seconds below outlasts both this delay and the
    // routine's second.
    witness.CallLater(0.1, [] { FAIL(); });
    witness.Object().DestroyImmediate();
    driver.Wait(2);
    EXPECT_EQ(Take(), "a.1 a.disable a.destroy ");
}

TEST_F(SceneTest, FailingHookOrRoutineIsLoggedAndTheFrameGoesOn) {
    Testing::ExpectError("Update of /a failed");
    Testing::ExpectError("routine broke");
    Witness& failing = Add(SceneObject::Create("a"));
    // The target was never set, so going through the empty handle is what makes the hook fail.
    failing.onUpdate = [&] { failing.target->Destroy(); };
    failing.StartRoutine(failing.Fail());
    int updates = 0;
    Add(SceneObject::Create("b")).onUpdate = [&] { ++updates; };
    driver.Step(2);
    EXPECT_EQ(updates, 2);
}

TEST_F(SceneTest, ServicesEndAfterTheSceneLastMadeFirstAndTheNextRunMakesThemAfresh) {
    NotedService<'x'>::journal = NotedService<'y'>::journal = &journal;
    Add(SceneObject::Create("a"));
    ++Application::Make<NotedService<'x'>>().uses;
    ++Application::Make<NotedService<'y'>>().uses;
    // Drops what making the object noted, so that the next Take shows the restart alone.
    Take();
    driver.Restart();
    EXPECT_EQ(Take(), "a.quit a.disable a.destroy yx");
    // This service ends with the driver and writes its letter then, which the journal is still
    // there to take.
    EXPECT_EQ(Application::Make<NotedService<'x'>>().uses, 0);
}

TEST_F(SceneTest, LoadingASceneReplacesAllButTheSurvivors) {
    Scene::Register("Next", [] { SceneObject::Create("new"); });
    SceneObject::Create("old");
    SceneObject::Create("kept").SurviveSceneLoads();
    Scene::LoadAdditive("Next");
    driver.Step();
    // Old, kept and the added new; the load below drops old and that new, leaving kept and a
    // second new.
    EXPECT_EQ(Scene::Roots().size(), 3u);
    Scene::Load("Next");
    driver.Step();
    EXPECT_EQ(Scene::Roots().size(), 2u);
    EXPECT_TRUE(Scene::Find("/kept") && Scene::Find("/new"));
}

TEST_F(SceneTest, LeftComesBetweenTheOldSceneGoingAndTheNextBeingBuilt) {
    std::string seen;
    Scene::Register("Next", [&] {
        seen += " build";
        SceneObject::Create("new");
    });
    SceneObject::Create("old");
    const Connection leaving = Scene::Leaving().Connect(
        [&](const std::string&) { seen += Scene::Find("/old") ? " leaving(old there)" : " leaving(old gone)"; });
    const Connection left = Scene::Left().Connect([&](const std::string& name) {
        // The name is that of the scene being left, empty here as none was loaded before; no root
        // is left by this time.
        seen += fmt::format(" left {} ({})", name.empty() ? "-" : name, Scene::Roots().size());
    });
    Scene::Load("Next");
    driver.Step();
    EXPECT_EQ(seen, " leaving(old there) left - (0) build");
    seen.clear();
    Scene::LoadAdditive("Next");
    driver.Step();
    EXPECT_EQ(seen, " build") << "an added scene replaces nothing";
}

TEST_F(SceneTest, CloneRefersToItsOwnParts) {
    SceneObject& original = SceneObject::Create("a");
    Add(original).target = &original.AddChild("part");
    const SceneObject& copy = original.Clone();
    // The copied target first named the original's part, and Relink turned it to the part's copy.
    EXPECT_EQ(copy.GetComponent<Witness>()->target.Get(), copy.Find("part"));
    EXPECT_NE(copy.Find("part"), original.Find("part"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPlace) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = SceneObject::Create("child");
    child.SetPosition({0, 0, 1});

    child.SetParent(&parent, Keep::Local);
    // The local (0, 0, 1) is kept: doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0), then
    // moved by the parent's (1, 0, 0).
    EXPECT_LT(Vector3::Distance(child.Position(), {3, 0, 0}), 1e-5f);
    parent.SetLocalPosition({});
    // Without Keep::Local the place in the world stays, so the child takes over the parent's turn
    // and scale as its own.
    child.SetParent(nullptr);
    EXPECT_LT(Vector3::Distance(child.Position(), {2, 0, 0}), 1e-5f);
    EXPECT_LT(Vector3::Distance(child.Forward(), Vector3::Right()), 1e-5f);
    EXPECT_EQ(child.LocalScale(), Vector3::One() * 2);

    Testing::ExpectError("cannot become a child");
    // The inner object hangs below the parent already, so this would close a ring; it is refused
    // with a logged error.
    parent.SetParent(&parent.AddChild("inner"));
}

} // namespace
