/*
 * Turns a JSON text into the phone and tablet sets of animator states, stopping at the first
 * problem. Load fetches the text and calls Parse, which builds each set through Set, State and
 * Point. The helpers pass down a description of the place being read, which becomes the start of
 * the error message. Problems travel as exceptions up to Load, which turns them into a log line
 * and an empty result, so its caller gets both sets or nothing.
 */
#include "boosters/helicopter_flight.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/h_debug.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace {

using nlohmann::json;

constexpr float kLongestFlight = 60;

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument(what);
}

// The reference points into the parsed document, so it is valid only while the root value lives.
// The object test comes first because looking up a key in a list or number would fail with the
// library's own error.
const json& Member(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name))
        Fail(where + " has no \"" + name + "\"");
    return object.at(name);
}

// A point of two numbers lies at depth 0: [3, 4] reads as (3, 4, 0).
engine::Vec3 Point(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() < 2 || value.size() > 3)
        Fail(where + " is not a point of two or three numbers");
    for (const json& part : value)
        if (!part.is_number()) Fail(where + " is not a point of two or three numbers");
    return {value[0].get<float>(), value[1].get<float>(),
            value.size() == 3 ? value[2].get<float>() : 0.0f};
}

bool KnownEvent(const std::string& name) {
    for (const char* known : {HelicopterFlight::kShowTutorial, HelicopterFlight::kStartTutorial,
                              HelicopterFlight::kPosition, HelicopterFlight::kFlightEnd})
        if (name == known) return true;
    return false;
}

engine::AnimatorState State(const json& value, const std::string& where) {
    engine::AnimatorState state;
    const json& name = Member(value, "state", where);
    if (!name.is_string()) Fail(where + " has a state name that is not text");
    state.name = name.get<std::string>();
    const std::string here = where + " " + state.name;
    const json& seconds = Member(value, "seconds", here);
    // The type test must stay first, since get<float> on a text value throws the library's error
    // instead of this message. Exactly 60 s passes, 0 does not.
    if (!seconds.is_number() || seconds.get<float>() <= 0 || seconds.get<float>() > kLongestFlight)
        Fail(here + " lasts outside 0 to 60 s");
    state.length = seconds.get<float>();
    const json& path = Member(value, "path", here);
    if (!path.is_array() || path.size() < 2) Fail(here + " has a path of fewer than two points");
    std::vector<engine::Vec3> points;
    for (const json& point : path) points.push_back(Point(point, here + " path"));
    state.path = engine::Polyline(std::move(points));
    // The member is required even for a flight that sends nothing; an empty list passes.
    for (const json& event : Member(value, "events", here)) {
        const json& at = Member(event, "at", here + " event");
        const json& called = Member(event, "name", here + " event");
        if (!called.is_string() || !KnownEvent(called.get<std::string>()))
            Fail(here + " has an event of an unknown name");
        // Needs state.length, so the duration is read before the events. Both ends count as
        // inside: a 2 s flight takes events at 0 and 2 but refuses 2.5.
        if (!at.is_number() || at.get<float>() < 0 || at.get<float>() > state.length)
            Fail(here + " has an event outside the flight");
        state.events.push_back({at.get<float>(), called.get<std::string>()});
    }
    return state;
}

std::vector<engine::AnimatorState> Set(const json& root, const char* name) {
    const json& list = Member(root, name, "the flights");
    if (!list.is_array()) Fail(std::string("the ") + name + " flights are not a list");
    std::vector<engine::AnimatorState> states;
    for (const json& value : list) states.push_back(State(value, std::string("the ") + name + " flight"));
    // Further states are accepted beside the two needed ones. Names are not checked for
    // duplicates; state() finds the first of them.
    for (const char* needed : {HelicopterFlight::kFly, HelicopterFlight::kFirstTime}) {
        bool found = false;
        for (const auto& state : states) found = found || state.name == needed;
        if (!found) Fail(std::string("the ") + name + " flights have no \"" + needed + "\"");
    }
    return states;
}

}  // namespace

HelicopterFlight HelicopterFlight::Parse(std::string_view text) {
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // turns into the same exception type as the other problems.
    const json root = json::parse(std::string(text), nullptr, false);
    if (root.is_discarded()) Fail("the flights are not JSON");
    HelicopterFlight flight;
    flight.phone = Set(root, "phone");
    flight.tablet = Set(root, "tablet");
    return flight;
}

std::optional<HelicopterFlight> HelicopterFlight::Load(engine::World& world) {
    const auto* resources = world.services().find<engine::Resources>();
    const auto text = resources ? resources->loadText(std::string(kResourcePath)) : std::nullopt;
    if (!text) {
        HDebug::Log("HelicopterFlight", "the helicopter's flights are missing: no helicopter");
        return std::nullopt;
    }
    try {
        return Parse(*text);
    } catch (const std::exception& e) {
        // Catching std::exception covers the errors thrown by Fail and those the JSON library
        // throws itself.
        HDebug::Log("HelicopterFlight", std::string("the helicopter's flights are unusable: ") + e.what());
        return std::nullopt;
    }
}

// The pointer leads into this object's own list, so it lasts only as long as the object and that
// list stay unchanged; an unknown name gives null.
const engine::AnimatorState* HelicopterFlight::state(bool onTablet, std::string_view name) const {
    for (const auto& s : onTablet ? tablet : phone)
        if (s.name == name) return &s;
    return nullptr;
}
