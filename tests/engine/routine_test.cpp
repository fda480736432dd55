/*
 * Steps coroutines owned by a component through a scene, one frame at a time, and checks when each
 * step runs. A routine runs to its first co_await inside start_routine, and later steps come from
 * scene.frame(). The Owner component records its steps in a log or in a counter of the test's,
 * which the tests compare with the number of frames run. The same fixture covers how routines end:
 * by finishing, by being stopped, with their node, or by an exception.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {
struct Owner : Component {
    std::vector<std::string> log;
    Routine steps() {
        log.push_back("first");
        co_await next_frame();
        log.push_back("second");
        co_await seconds(0.1f);
        log.push_back("third");
    }
    // The count includes the step taken at the start, so after n frames it stands at n + 1. The
    // counter belongs to the caller and must outlive the routine.
    Routine forever(int* counter) {
        for (;;) {
            ++*counter;
            co_await next_frame();
        }
    }
    Routine failing() {
        co_await next_frame();
        throw std::runtime_error("步骤出错");
    }
    Routine stops_itself() {
        log.push_back("before");
        co_await next_frame();
        // Called from inside the running routine, so its coroutine must stay alive until it next
        // suspends; the log line below still uses it.
        stop_all_routines();
        log.push_back("after stop");  // the current step still finishes
        co_await next_frame();
        log.push_back("never");
    }
};

struct RoutineTest : ::testing::Test {
    Scene scene{SceneOptions{.strict = true}};
    Owner& owner = scene.root().create_child("主").add<Owner>();
};
}  // namespace

TEST_F(RoutineTest, FirstStepAtOnceThenFramesAndSeconds) {
    owner.start_routine(owner.steps());
    EXPECT_EQ(owner.log, (std::vector<std::string>{"first"}));
    scene.frame();
    EXPECT_EQ(owner.log.size(), 2u);
    int frames = 0;
    while (owner.log.size() < 3) {
        scene.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // 0.1 s at 1/60 s a frame
    EXPECT_EQ(owner.running_routines(), 0u);
}

TEST_F(RoutineTest, TinyWaitsStillTakeAFrame) {
    struct Stepper : Component {
        int steps = 0;
        Routine run() {
            for (;;) {
                ++steps;
                co_await seconds(0.0f);
            }
        }
    };
    auto& s = scene.root().create_child("s").add<Stepper>();
    s.start_routine(s.run());
    for (int i = 0; i < 5; ++i) scene.frame();
    // One step at the start and one for each of five frames. If a wait of zero went on within the
    // same frame, this endless loop would never give control back.
    EXPECT_EQ(s.steps, 6);
}

TEST_F(RoutineTest, StoppedWithTheOwnerAndByStopAll) {
    int a = 0, b = 0;
    owner.start_routine(owner.forever(&a));
    scene.frame();
    EXPECT_EQ(a, 2);
    owner.stop_all_routines();
    scene.frame();
    EXPECT_EQ(a, 2);

    auto& other = scene.root().create_child("另").add<Owner>();
    other.start_routine(other.forever(&b));
    other.node().destroy();
    scene.frame();  // destroyed at the end of this frame, after its routine step
    int after = b;
    scene.frame();
    EXPECT_EQ(b, after);

    owner.start_routine(owner.stops_itself());
    // The first frame runs on through the stop to "after stop"; the second would log "never" if
    // the routine were still alive.
    scene.frame();
    scene.frame();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"before", "after stop"}));
}

TEST_F(RoutineTest, EscapingExceptionIsContained) {
    int ticks = 0;
    owner.start_routine(owner.failing());
    owner.start_routine(owner.forever(&ticks));
    scene.frame();
    ASSERT_EQ(scene.errors().size(), 1u);
    EXPECT_NE(scene.errors()[0].find("routine_test.cpp"), std::string::npos);
    EXPECT_NE(scene.errors()[0].find("步骤出错"), std::string::npos);
    scene.frame();  // the game goes on
    // One at the start and one in each of two frames: the failure of the routine started before it
    // cost this one no step.
    EXPECT_EQ(ticks, 3);
    // Even in a strict scene, frame() only records the error; check() is what throws it.
    EXPECT_THROW(scene.check(), ContainedError);
}
