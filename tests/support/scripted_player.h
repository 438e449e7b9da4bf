#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class CarDrag;

// A player for the main scene that only uses the screen: presses, drags and releases at screen
// points, as the mouse of the desktop window would, and reads the board to choose. Call
// beforeFrame() once before every frame; a gesture spans several frames (press, a few moves,
// release) and is followed by a short pause so that the board can answer.
//
// What it does, first that applies:
//   0. closes a reward page or the feature page, or confirms the reward popup, with its button;
//      then follows the tour's step on the screen: taps the dialog (not while it leaves), taps
//      the catcher, copies the hand's tap or move, and taps the skip button of a step that
//      shows nothing else to do for kTourPatienceSeconds;
//   1. taps a landed car box to open it;
//   2. drags a car onto another idle car of the same level (a merge);
//   3. taps the racing copy of a level that also stands idle on the lot (a recall, to merge);
//   4. drags the best idle car onto the race start while a seat is free;
//   5. with every seat taken, recalls the slowest racing car when an idle car beats it;
//   6. clicks the buy button when it is enabled and the lot has a free slot;
//   7. with the lot full and nothing else to do, sells the lowest idle car in the trash.
// It plays on what a player sees, never on the board's hidden gate: it waits while a window or
// page is shown (closing the reward pages), while coins fly to the counter and while the board
// shows a merge under way (the pair shaking, the new car popping in). Every board gesture the
// game refuses with nothing of that on the screen (a press or a release while the gate is shut)
// is counted.
class ScriptedPlayer {
  public:
    // Gestures made, by kind; what the board made of them is for the caller to read.
    struct Tally {
        int purchases = 0;
        int boxTaps = 0;
        int merges = 0;
        int raceDrops = 0;
        int recalls = 0;
        int sales = 0;
        int pagesClosed = 0;  // reward pages closed and popups confirmed
        int tourActions = 0;  // dialogs, catchers, hand gestures and skips of the tour
        int refused = 0;      // board gestures refused with nothing on the screen
        int gestures() const {
            return purchases + boxTaps + merges + raceDrops + recalls + sales + pagesClosed +
                   tourActions;
        }
    };

    // Frames of a drag from press to release, and of the pause after each gesture.
    static constexpr int kDragFrames = 6;
    static constexpr int kPauseFrames = 12;
    // Where a drag lets go, from the target's centre, in world units.
    static constexpr engine::Vec2 kDropMiss{0.12f, 0.08f};
    static constexpr engine::Vec2 kDropMissPixels{6, -4};  // the same for a move the tour shows
    // A tour step whose only control is its skip button is skipped after this long.
    static constexpr double kTourPatienceSeconds = 3;

    explicit ScriptedPlayer(engine::World& world) : world_(world) {}

    // Continues the gesture under way or chooses the next one; queues pointer events on the
    // world's input for the coming frame.
    void beforeFrame();
    // Stops choosing; a gesture under way still ends (its release is sent).
    void stop() { stopped_ = true; }
    // True while a gesture or its pause is under way.
    bool busy() const { return !steps_.empty() || pause_ > 0; }

    const Tally& tally() const { return tally_; }
    // The gestures made, one line each ("buy", "merge 3: slot 2 -> slot 5", ...), for failure
    // messages.
    const std::vector<std::string>& journal() const { return journal_; }

  private:
    struct Step {
        enum Kind { Down, Move, Up, Wait } kind;
        engine::Vec2 screen;
        bool onBoard = true;  // a touch of the board (not of a HUD button)
    };
    struct Car {
        engine::GameObject* object;
        CarDrag* drag;
        int slot;
        int level;
    };

    bool choose();
    bool closeRewardPage();
    bool followTour();
    bool openBox();
    bool mergePair(const std::vector<Car>& idle);
    bool recallForMerge(const std::vector<Car>& idle, const std::vector<Car>& racing);
    bool fillSeat(const std::vector<Car>& idle);
    bool upgradeSeat(const std::vector<Car>& idle, const std::vector<Car>& racing);
    bool buy();
    bool sell(const std::vector<Car>& idle);

    void collectCars(std::vector<Car>& idle, std::vector<Car>& racing) const;
    // Nothing on the screen stops a board gesture: the lot stands, no window or page is shown,
    // no merge is under way and no coins fly.
    bool boardReady() const;
    // A board gesture the game refuses now with nothing on the screen to say why.
    bool refusedUnseen() const;
    void drag(engine::Vec2 fromWorld, engine::Vec2 toWorld);
    void dragScreen(engine::Vec2 from, engine::Vec2 to);
    void tapCentre(const engine::GameObject& element);
    void tapWorld(engine::Vec2 worldPoint);
    void tapScreen(engine::Vec2 screen, bool onBoard = false);
    engine::Vec2 toScreen(engine::Vec2 worldPoint) const;
    void note(std::string line);

    engine::World& world_;
    std::deque<Step> steps_;
    int pause_ = 0;
    bool stopped_ = false;
    bool gestureRefused_ = false;  // the gesture under way was refused
    double tourWaitSince_ = -1;    // game time since a tour step shows only its skip button
    Tally tally_;
    std::vector<std::string> journal_;
};
