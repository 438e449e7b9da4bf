#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {
class World;
}

// The spatial data of the board, read from one JSON resource ("Layouts/board", see data/README.md
// for the format): the camera the positions are made for, the parking-lot layouts of every size
// class, the scene anchors, the race track and the trash bin. Units are world units of an
// orthographic camera whose half height is `orthographicSize`, origin at the screen centre, y up.
//
// A lot template built from a layout puts its slot objects first, in slot-number order, and one
// further child after them (the group of member covers, empty when the lot has none); so the
// child at count - 2 is the highest slot, which the lot code centres (x = 0) for members in even
// size classes up to 8. Such layouts keep that slot alone in its row at x = 0.
class BoardLayout {
  public:
    static constexpr std::string_view kResourcePath = "Layouts/board";

    struct Slot {
        int index = 0;          // slot number, from 1
        engine::Vec3 position;  // relative to the lot's centre (the CenterOfGame anchor)
    };
    struct Lot {
        int level = 0;               // size class: the lot has level + 3 slots
        std::string layoutTemplate;  // template path the scene registers for this lot
        std::vector<Slot> slots;     // in slot-number order, 1 to level + 3
    };
    struct Track {
        std::vector<engine::Vec3> path;  // closed polyline, first point = startPoint
        engine::Vec3 startPoint;         // race start and drop marker: cars enter here
        engine::Vec3 endPoint;           // finish line ("EndPoint" trigger), on the path
        engine::Vec3 seatColumn;         // owner of the column of race-seat signs
    };

    float orthographicSize = 9.6f;
    int referenceWidth = 540;  // pixels of the portrait screen the layout is made for
    int referenceHeight = 960;
    float topBarHeight = 3;     // world units kept free for the HUD at the top
    float bottomBarHeight = 3;  // and at the bottom (the buy button)
    engine::Vec2 slotSize;      // width and height of one slot's plate
    std::vector<Lot> lots;      // ordered by growing level
    std::map<std::string, engine::Vec3, std::less<>> anchors;
    Track track;
    engine::Vec3 trash;

    // The anchors every layout names; their keys are the ImportantPointsRepository fields (the
    // race start is the track's start point) and the helicopter's start "Ufo".
    static const std::vector<std::string>& RequiredAnchors();

    // Reads and checks a layout text. Throws std::invalid_argument naming the first problem:
    // not JSON, a missing member, lots out of order, a lot whose slots are not numbered 1 to
    // level + 3, a missing anchor, a track of fewer than three points.
    static BoardLayout Parse(std::string_view text);
    // The layout at `path` of the world's resources; empty, with the reason in the log, when it
    // is missing or does not pass Parse.
    static std::optional<BoardLayout> Load(engine::World& world,
                                           std::string_view path = kResourcePath);
    // Why the layout at `path` cannot be used, naming its file; none when Load would succeed.
    // The program checks it before its first frame: a game without a board is no game.
    static std::optional<std::string> Problem(engine::World& world,
                                              std::string_view path = kResourcePath);

    float screenWidth() const;   // 2 x orthographicSize x width / height (10.8 for 540 x 960)
    float screenHeight() const;  // 2 x orthographicSize
    // The whole screen, and the part between the top and bottom HUD bars.
    engine::Rect screenRect() const;
    engine::Rect playRect() const;

    // The layout of that size class, or null.
    const Lot* lot(int level) const;
    // World rectangle of a slot's plate when the lot stands at the CenterOfGame anchor.
    engine::Rect slotRect(const Slot& slot) const;
    // An anchor by name; throws std::out_of_range for a name the layout lacks.
    engine::Vec3 anchor(std::string_view name) const;
};
