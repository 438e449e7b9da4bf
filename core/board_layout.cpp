/*
 * Turns the board's JSON text into a BoardLayout and derives the screen, play and slot rectangles
 * from it. Parse reads the sections in a fixed order through small checking helpers and throws at
 * the first bad value, with the path to it in the message, so a layout it returns has passed every
 * check. Load and Problem share Read, which turns a missing file or a thrown error into one
 * sentence: Load logs it and returns nothing, Problem hands it back. The geometry methods work in
 * world units around the origin.
 */
#include "core/board_layout.h"

#include <filesystem>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& what) {
    throw std::invalid_argument("board layout: " + what);
}

// Returns a reference into the parsed document, so it is valid only while that document lives. The
// where text names the enclosing object, so a missing key is reported with its place.
const json& member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) fail(where + " is not an object");
    auto it = object.find(key);
    if (it == object.end()) fail(where + " has no \"" + key + "\"");
    return *it;
}

double number(const json& value, const std::string& where) {
    if (!value.is_number()) fail(where + " is not a number");
    return value.get<double>();
}

// A position written [x, y] or [x, y, z].
engine::Vec3 point(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        fail(where + " is not a point [x, y] or [x, y, z]");
    engine::Vec3 p;
    p.x = static_cast<float>(number(value[0], where + "[0]"));
    p.y = static_cast<float>(number(value[1], where + "[1]"));
    // The third number is optional; without it z keeps the default of Vec3.
    if (value.size() == 3) p.z = static_cast<float>(number(value[2], where + "[2]"));
    return p;
}

BoardLayout::Lot readLot(const json& value, const std::string& where) {
    BoardLayout::Lot lot;
    const json& level = member(value, "level", where);
    if (!level.is_number_integer() || level.get<int>() < 1) fail(where + ".level is not 1 or more");
    lot.level = level.get<int>();
    const json& name = member(value, "template", where);
    if (!name.is_string() || name.get<std::string>().empty())
        fail(where + ".template is not a template path");
    lot.layoutTemplate = name.get<std::string>();
    const json& slots = member(value, "slots", where);
    if (!slots.is_array()) fail(where + ".slots is not an array");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string at = where + ".slots[" + std::to_string(i) + "]";
        const json& index = member(slots[i], "index", at);
        // Numbers start at 1 while the array starts at 0: slots[0] must carry index 1 and slots[1]
        // index 2. Gaps, duplicates and swapped entries are all rejected, so a slot's number
        // always gives its place in the vector.
        if (!index.is_number_integer() || index.get<int>() != static_cast<int>(i) + 1)
            fail(at + ".index is not " + std::to_string(i + 1) + " (slots go in number order)");
        lot.slots.push_back({index.get<int>(), point(member(slots[i], "position", at), at)});
    }
    // A lot has three slots more than its size class: class 1 needs 4 and class 5 needs 8. A
    // change to this rule must change the layout data with it.
    if (static_cast<int>(lot.slots.size()) != lot.level + 3)
        fail(where + " of size class " + std::to_string(lot.level) + " has " +
             std::to_string(lot.slots.size()) + " slots, not " + std::to_string(lot.level + 3));
    return lot;
}

}  // namespace

// Parse demands each of these names, so adding one makes every layout without it unusable. Other
// anchors in the file are ignored. The list is built on the first call and shared from then on.
const std::vector<std::string>& BoardLayout::RequiredAnchors() {
    static const std::vector<std::string> names{
        "CenterOfGame", "startPointBox", "diamond", "diamondCollectParent",
        "topCoin",      "centerCoin",    "Ufo"};
    return names;
}

BoardLayout BoardLayout::Parse(std::string_view text) {
    // With exceptions turned off, broken text comes back as a discarded value, which lets the
    // failure carry the same prefix as the other messages.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) fail("the text is not JSON");
    BoardLayout layout;

    const json& camera = member(root, "camera", "the layout");
    layout.orthographicSize =
        static_cast<float>(number(member(camera, "orthographicSize", "camera"), "camera"));
    const json& resolution = member(camera, "referenceResolution", "camera");
    if (!resolution.is_array() || resolution.size() != 2 || !resolution[0].is_number_integer() ||
        !resolution[1].is_number_integer() || resolution[0].get<int>() < 1 ||
        resolution[1].get<int>() < 1)
        fail("camera.referenceResolution is not [width, height] in pixels");
    layout.referenceWidth = resolution[0].get<int>();
    layout.referenceHeight = resolution[1].get<int>();
    // The visible height is twice this size, so zero or less would leave an empty or inverted
    // screen rectangle.
    if (layout.orthographicSize <= 0) fail("camera.orthographicSize is not above 0");

    const json& hud = member(root, "hud", "the layout");
    layout.topBarHeight = static_cast<float>(number(member(hud, "topBar", "hud"), "hud.topBar"));
    layout.bottomBarHeight =
        static_cast<float>(number(member(hud, "bottomBar", "hud"), "hud.bottomBar"));

    // Read as a point, so a third number is accepted, but only x and y are used as width and
    // height.
    const engine::Vec3 size = point(member(root, "slotSize", "the layout"), "slotSize");
    if (size.x <= 0 || size.y <= 0) fail("slotSize is not above 0");
    layout.slotSize = {size.x, size.y};

    const json& lots = member(root, "parkingLots", "the layout");
    if (!lots.is_array() || lots.empty()) fail("parkingLots is not a non-empty array");
    for (std::size_t i = 0; i < lots.size(); ++i) {
        Lot lot = readLot(lots[i], "parkingLots[" + std::to_string(i) + "]");
        // Levels must grow strictly, so a repeated level fails as well: 1, 2, 4 passes and 1, 2, 2
        // does not. This leaves lot() at most one match for a level.
        if (!layout.lots.empty() && lot.level <= layout.lots.back().level)
            fail("parkingLots are not ordered by growing level at size class " +
                 std::to_string(lot.level));
        layout.lots.push_back(std::move(lot));
    }

    const json& anchors = member(root, "anchors", "the layout");
    for (const std::string& name : RequiredAnchors())
        layout.anchors[name] = point(member(anchors, name.c_str(), "anchors"), "anchors." + name);

    const json& track = member(root, "raceTrack", "the layout");
    const json& path = member(track, "path", "raceTrack");
    if (!path.is_array() || path.size() < 3) fail("raceTrack.path has fewer than three points");
    for (std::size_t i = 0; i < path.size(); ++i)
        layout.track.path.push_back(point(path[i], "raceTrack.path[" + std::to_string(i) + "]"));
    layout.track.startPoint =
        point(member(track, "startPoint", "raceTrack"), "raceTrack.startPoint");
    layout.track.endPoint = point(member(track, "endPoint", "raceTrack"), "raceTrack.endPoint");
    layout.track.seatColumn =
        point(member(track, "seatColumn", "raceTrack"), "raceTrack.seatColumn");
    // The comparison has no tolerance, so the first path point and the start point must be written
    // with the same numbers. Moving one in the file means moving the other.
    if (!(layout.track.path.front() == layout.track.startPoint))
        fail("raceTrack.path does not begin at raceTrack.startPoint");

    layout.trash = point(member(root, "trash", "the layout"), "trash");
    return layout;
}

namespace {

// The layout, or why there is none.
std::variant<BoardLayout, std::string> Read(engine::World& world, std::string_view path) {
    // A world without the resources service ends in the same missing-file message as a file that
    // cannot be loaded; only the path in it is then shorter, as there is no root to put in front.
    const auto* resources = world.services().find<engine::Resources>();
    const auto text = resources ? resources->loadText(std::string(path)) : std::nullopt;
    const std::string file =
        (resources ? resources->root() / (std::string(path) + ".json")
                   : std::filesystem::path(std::string(path) + ".json"))
            .string();
    if (!text) return "the board layout " + file + " is missing";
    try {
        // Errors of the JSON library, such as a failed conversion, are caught here along with
        // those from fail(), since both derive from std::exception.
        return BoardLayout::Parse(*text);
    } catch (const std::exception& e) {
        return "the board layout " + file + " is unusable: " + e.what();
    }
}

}  // namespace

// An empty result means the reason has already been logged, so a caller need not log it again.
std::optional<BoardLayout> BoardLayout::Load(engine::World& world, std::string_view path) {
    auto read = Read(world, path);
    if (auto* why = std::get_if<std::string>(&read)) {
        engine::Log::write("BoardLayout", *why);
        return std::nullopt;
    }
    return std::move(std::get<BoardLayout>(read));
}

// Reads and parses the whole file just as Load does but writes no log; an empty result means that
// the layout is usable.
std::optional<std::string> BoardLayout::Problem(engine::World& world, std::string_view path) {
    auto read = Read(world, path);
    if (auto* why = std::get_if<std::string>(&read)) return *why;
    return std::nullopt;
}

float BoardLayout::screenHeight() const {
    return 2 * orthographicSize;
}

// The width follows from the height and the reference resolution, not from the real window. With
// an orthographic size of 5 and 1080 x 1920 the height is 10 and the width 5.625.
float BoardLayout::screenWidth() const {
    return screenHeight() * static_cast<float>(referenceWidth) /
           static_cast<float>(referenceHeight);
}

engine::Rect BoardLayout::screenRect() const {
    return {-screenWidth() / 2, -orthographicSize, screenWidth(), screenHeight()};
}

// The rectangle starts at its lower left corner, so the bottom bar raises y while both bars
// shorten the height. With size 5, a bottom bar of 1 and a top bar of 0.5, y is -4 and the height
// 8.5.
engine::Rect BoardLayout::playRect() const {
    return {-screenWidth() / 2, -orthographicSize + bottomBarHeight, screenWidth(),
            screenHeight() - topBarHeight - bottomBarHeight};
}

// Searches by level and not by position, because levels may skip numbers. The pointer leads into
// this layout's vector and must not outlive it; an unknown level gives null.
const BoardLayout::Lot* BoardLayout::lot(int level) const {
    for (const Lot& l : lots)
        if (l.level == level) return &l;
    return nullptr;
}

engine::Rect BoardLayout::slotRect(const Slot& slot) const {
    // Slot positions are offsets from the CenterOfGame anchor, so moving that anchor moves every
    // slot. The position is the slot's centre, hence the half sizes taken off below.
    const engine::Vec3 centre = anchor("CenterOfGame") + slot.position;
    return {centre.x - slotSize.x / 2, centre.y - slotSize.y / 2, slotSize.x, slotSize.y};
}

// Throws for an unknown name instead of returning a default point. After Parse the required names
// are all present, but a BoardLayout filled by hand must bring the anchors it is asked for.
engine::Vec3 BoardLayout::anchor(std::string_view name) const {
    auto it = anchors.find(name);
    if (it == anchors.end())
        throw std::out_of_range("board layout has no anchor \"" + std::string(name) + "\"");
    return it->second;
}
