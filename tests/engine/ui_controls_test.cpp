/*
 * Works the UI controls on a canvas by simulated touches and checks the events they raise, the
 * values they keep and which element a touch reaches. A press goes to the topmost element that
 * catches rays and climbs from there to the control it belongs to; a release over the same control
 * makes a click, unless a scroll view has taken the touch over as a drag. Listeners append to
 * local lists or counters, so order, repeats and missing reports all show. Other tests call the
 * event class, the parser of colour tags or the canvas group state directly, with no touch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/log.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/ui_event.h"
#include "engine/ui_tree.h"
#include "engine/vertical_layout_group.h"
#include "tests/engine/ui_scene.h"
#include "tests/support/touch_driver.h"

namespace {

using engine::Vec2;

class UiControls : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        engine::Log::clear();
        canvas = ui_scene::addCanvas(world);
    }
    // Makes an image with a button on it, under the given parent or straight on the canvas when
    // parent is null. Of two overlapping siblings the later one lies on top, so tests choose the
    // stacking by the order of their calls.
    engine::Button* button(const std::string& name, Vec2 size, Vec2 position = {},
                           engine::GameObject* parent = nullptr) {
        auto* image =
            ui_scene::addImage(parent ? *parent : canvas->gameObject(), name, size, position);
        return image->gameObject().addComponent<engine::Button>();
    }

    engine::World world;
    // Holds on to the world above, so the order of these two members matters.
    TouchDriver touch{world};
    engine::Canvas* canvas = nullptr;
};

TEST_F(UiControls, ListenersRemovedOrAddedDuringAClickDoNotBreakIt) {
    engine::Button* ok = button("ok", {200, 100});
    std::vector<std::string> calls;
    // The first listener captures these by reference, so it can use the id of the second listener,
    // which is not known until later.
    int second = 0, late = 0;
    ok->onClick.addListener([&] {
        calls.push_back("first");
        ok->onClick.removeListener(second);  // later in the list: skipped this time
        late = ok->onClick.addListener([&] { calls.push_back("added"); });
    });
    second = ok->onClick.addListener([&] { calls.push_back("second"); });
    ok->onClick.addListener([&] {
        calls.push_back("third");
        ok->onClick.removeAllListeners();
    });
    ok->onClick.addListener([&] { calls.push_back("fourth"); });

    touch.clickButton(*ok);
    // The first listener removes "second" and the third clears the list, so "fourth" is skipped as
    // well. The listener added during the click has no run either: it is cleared before its turn
    // could come.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(ok->onClick.listenerCount(), 0);
    // The id was valid, but the clearing took its listener away, so there is nothing left to
    // remove.
    EXPECT_FALSE(ok->onClick.removeListener(late));
}

TEST_F(UiControls, ListenersRunInOrderAndAThrowingOneEndsTheClickLogged) {
    engine::Button* ok = button("ok", {200, 100});
    std::vector<int> calls;
    ok->onClick.addListener([&] { calls.push_back(1); });
    ok->onClick.addListener([&] { throw std::runtime_error("CUSTOM ERROR! click"); });
    ok->onClick.addListener([&] { calls.push_back(3); });
    touch.clickButton(*ok);
    // The exception stops the rest of the list, so 3 is missing, but it ends in the log and does
    // not reach the test.
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_TRUE(engine::Log::contains("CUSTOM ERROR! click"));
    touch.clickButton(*ok);  // the button still works
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST_F(UiControls, AClickNeedsTheReleaseOverTheButtonAndAnInteractableButton) {
    engine::Button* ok = button("ok", {200, 100});
    int clicks = 0;
    ok->onClick.addListener([&] { ++clicks; });
    const Vec2 center = ui_scene::centerOf(*ok->gameObject().getComponent<engine::RectTransform>());

    touch.pressScreen(center);
    // The button reaches 100 to each side of its centre, so 400 to the right is well off it and
    // the release there must not count.
    touch.dragToScreen({center.x + 400, center.y}, 3);
    touch.release();
    EXPECT_EQ(clicks, 0);

    ok->interactable = false;
    touch.tapScreen(center);
    EXPECT_EQ(clicks, 0);
    // The flag also blocks a click made from code, and the return value tells the caller so.
    EXPECT_FALSE(ok->click());

    ok->interactable = true;
    touch.tapScreen(center);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControls, TheTopmostElementTakesTheClickAndChildrenPassItToTheirButton) {
    engine::Button* back = button("back", {400, 400});
    // Same size and place as back and made later, so it covers back completely.
    engine::Button* front = button("front", {400, 400});
    auto* label = ui_scene::addRect(front->gameObject(), "label", {100, 50});
    // As a ray target the label itself is hit, not the image of the button, so the click has to
    // climb from the label to its parent.
    label->gameObject().addComponent<engine::Text>("OK")->raycastTarget = true;
    int backClicks = 0, frontClicks = 0;
    back->onClick.addListener([&] { ++backClicks; });
    front->onClick.addListener([&] { ++frontClicks; });

    touch.clickRect(*label);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    // A higher canvas draws, and so catches, over a lower one whatever the tree order.
    engine::Canvas* popup = ui_scene::addCanvas(world, 5, "Popup");
    // Made after the popup but with the lower order -1. If tree order decided, its blocker would
    // catch the next touch.
    engine::Canvas* hud = ui_scene::addCanvas(world, -1, "Hud");
    ui_scene::addImage(hud->gameObject(), "hudBlocker", {1080, 1920});
    engine::Button* popupButton = button("popupButton", {400, 400}, {}, &popup->gameObject());
    int popupClicks = 0;
    popupButton->onClick.addListener([&] { ++popupClicks; });
    // Aimed at front, whose centre now lies under the popup's button, so the count of front stays
    // at 1.
    touch.clickButton(*front);
    EXPECT_EQ(popupClicks, 1);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiControls, CanvasGroupsShutRaycastsAndInteractionForTheirSubtree) {
    engine::Button* back = button("back", {400, 400});
    auto* window = ui_scene::addRect(canvas->gameObject(), "window", {600, 600});
    // Lies in the window and over back, so each touch below shows which of the two layers took it.
    engine::Button* front = button("front", {400, 400}, {}, &window->gameObject());
    int backClicks = 0, frontClicks = 0;
    back->onClick.addListener([&] { ++backClicks; });
    front->onClick.addListener([&] { ++frontClicks; });
    auto* group = window->gameObject().addComponent<engine::CanvasGroup>();

    group->interactable = false;  // still catches the touch, but clicks nothing
    touch.clickButton(*front);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 0);
    // The button's own flag is still true; isInteractable also counts the groups above it.
    EXPECT_FALSE(front->isInteractable());

    group->interactable = true;
    group->blocksRaycasts = false;  // the touch passes to what lies below
    touch.clickButton(*front);
    EXPECT_EQ(frontClicks, 0);
    EXPECT_EQ(backClicks, 1);

    group->blocksRaycasts = true;
    // The group blocks rays again, but an inactive window catches nothing, so back gets its second
    // click. The rectangle of front still serves to aim the touch.
    window->gameObject().setActive(false);
    touch.clickButton(*front);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(UiControls, CanvasGroupAlphaMultipliesDownTheTree) {
    auto* window = ui_scene::addRect(canvas->gameObject(), "window", {600, 600});
    auto* inner = ui_scene::addRect(window->gameObject(), "inner", {100, 100});
    window->gameObject().addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    inner->gameObject().addComponent<engine::CanvasGroup>()->alpha = 0.5f;
    // No alpha can be -1, so the check also fails when the collected tree does not hold inner.
    float innerAlpha = -1;
    for (const auto& node : engine::UiTree::collect(world))
        if (node.rect == inner) innerAlpha = node.alpha;
    // 0.5 of the window times 0.5 of its own group gives 0.25.
    EXPECT_FLOAT_EQ(innerAlpha, 0.25f);
    // Asking for the state of one object must agree with the walk over the whole tree.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::stateOf(inner->gameObject()).alpha, 0.25f);
}

TEST_F(UiControls, ToggleFlipsOnClickAndReportsOnlyChanges) {
    auto* rect = ui_scene::addRect(canvas->gameObject(), "sound", {100, 100});
    auto* toggle = rect->gameObject().addComponent<engine::Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](bool on) { heard.push_back(on); });
    // The toggle starts off, so the two clicks report true and then false.
    touch.clickRect(*rect);
    touch.clickRect(*rect);
    toggle->setIsOn(false);  // no change
    // Changes the value in silence: the list stays at two entries although isOn is true at the
    // end.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UiControls, SliderClampsItsValueAndFollowsThePointer) {
    auto* rect = ui_scene::addRect(canvas->gameObject(), "xp", {400, 40});
    auto* slider = rect->gameObject().addComponent<engine::Slider>();
    slider->setRange(10, 0);  // swapped into 0..10
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });

    // Above the range, so it is cut to 10, and the listener hears the cut value, not 25.
    slider->setValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // NaN compares false with any number, so an ordinary clamp could let it through. Here it
    // becomes the minimum, which is a change from 10 to 0 and is reported.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->setValue(-3);  // already at the minimum: no report
    EXPECT_EQ(heard, (std::vector<float>{10, 0}));

    const engine::Rect area = rect->screenRect();
    // The press alone moves the slider, before any drag: a quarter of the width on a range of 0 to
    // 10 gives 2.5. The y offset of 20 is half the height.
    touch.pressScreen({area.x + area.width * 0.25f, area.y + 20});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4);
    // Ends far beyond the right edge; the slider keeps following the held pointer but stops at its
    // maximum.
    touch.dragToScreen({area.x + area.width * 2, area.y + 20}, 2);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    touch.release();
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(UiControls, InputFieldCutsToItsCharacterLimitCountingUtf8Characters) {
    auto* rect = ui_scene::addRect(canvas->gameObject(), "name", {400, 80});
    auto* field = rect->gameObject().addComponent<engine::InputField>();
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.addListener([&](const std::string& t) { ended.push_back(t); });

    // "Gülşe" is 5 characters but 7 bytes, as ü and ş take two each. A cut after 5 bytes would
    // split the ş.
    field->setText("Gülşen Yılmaz");
    EXPECT_EQ(field->text(), "Gülşe");

    // Typed text goes to the focused field, so the click has to come before the input calls.
    touch.clickRect(*rect);
    ASSERT_TRUE(field->isFocused());
    auto& input = engine::Input::of(world);
    // Each backspace takes a whole character: first the e, then both bytes of the ş, which leaves
    // "Gül".
    input.typeBackspace();
    input.typeBackspace();
    input.typeText("ğabc");  // only two characters fit
    EXPECT_EQ(field->text(), "Gülğa");
    // Submitting ends the edit: the focus goes, and onEndEdit is heard once with the final text.
    input.submitText();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Gülğa"}));
}

TEST_F(UiControls, ButtonPointerDownAndUpFrameAHoldEvenWhenTheReleaseIsElsewhere) {
    engine::Button* hold = button("hold", {200, 100});
    std::vector<std::string> calls;
    hold->onPointerDown.addListener([&] { calls.push_back("down"); });
    hold->onPointerUp.addListener([&] { calls.push_back("up"); });
    hold->onClick.addListener([&] { calls.push_back("click"); });
    auto* rect = hold->gameObject().getComponent<engine::RectTransform>();

    touch.pressScreen(ui_scene::centerOf(*rect));
    // The press is reported at once, without waiting for the release.
    EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
    touch.dragToScreen({5, 5}, 2);  // off the button: no click, but the hold still ends
    touch.release();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));

    // A press on a button that is not interactable starts no hold, so no up follows.
    calls.clear();
    hold->interactable = false;
    touch.clickRect(*rect);
    EXPECT_TRUE(calls.empty());
    // One that stops being interactable while held still ends its hold.
    hold->interactable = true;
    touch.pressScreen(ui_scene::centerOf(*rect));
    // The hold began while the button was interactable, so it owes an up. The click is refused,
    // because the flag is looked at again on release.
    hold->interactable = false;
    touch.release();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiControls, InputFieldReportsTheEditStartAndIntegerEntryKeepsOnlyAWholeNumber) {
    auto* rect = ui_scene::addRect(canvas->gameObject(), "amount", {400, 80});
    auto* field = rect->gameObject().addComponent<engine::InputField>();
    std::vector<std::string> selected;
    field->onSelect.addListener([&](const std::string& t) { selected.push_back(t); });
    // Set before the content type changes, and heard again as the text that onSelect passes on.
    field->setText("12");
    field->contentType = engine::InputField::ContentType::integerNumber;

    touch.clickRect(*rect);
    touch.clickRect(*rect);  // already editing: no second start
    EXPECT_EQ(selected, (std::vector<std::string>{"12"}));
    auto& input = engine::Input::of(world);
    // Two backspaces empty the field, so the minus that follows is its first character.
    input.typeBackspace();
    input.typeBackspace();
    // The leading minus and the digits stay, the point and the letter drop out: "-2.5a7" becomes
    // "-257".
    input.typeText("-2.5a7");
    EXPECT_EQ(field->text(), "-257");

    // The type filters what is typed from now on and leaves the present text alone. The field is
    // still focused, so the point now goes in.
    field->contentType = engine::InputField::ContentType::standard;
    input.typeText(".5");
    EXPECT_EQ(field->text(), "-257.5");
}

// A name field: typed punctuation, spaces and accented letters are dropped one by one, the limit
// still holds, and a text set in code keeps its underscore.
TEST_F(UiControls, LettersAndDigitsEntryDropsEveryOtherTypedCharacter) {
    auto* rect = ui_scene::addRect(canvas->gameObject(), "name", {400, 80});
    auto* field = rect->gameObject().addComponent<engine::InputField>();
    field->contentType = engine::InputField::ContentType::alphanumeric;
    field->characterLimit = 6;
    // Text set from code does not pass the filter for typed characters, though it takes up 4 of
    // the 6 places.
    field->setText("Dr_1");
    EXPECT_EQ(field->text(), "Dr_1");

    touch.clickRect(*rect);
    auto& input = engine::Input::of(world);
    // The hyphen and the space are dropped and use up no place; a and b fill the limit of 6, so c
    // no longer fits.
    input.typeText("a-b c");
    EXPECT_EQ(field->text(), "Dr_1ab");
    input.typeBackspace();
    input.typeText("ü9Z");  // one place left: the 9 takes it
    EXPECT_EQ(field->text(), "Dr_1a9");
}

TEST_F(UiControls, ScrollViewMovesItsContentByNormalizedPositionAndByDrag) {
    auto* view = ui_scene::addRect(canvas->gameObject(), "view", {400, 400});
    view->gameObject().addComponent<engine::Image>();
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    auto* content =
        ui_scene::addRect(view->gameObject(), "content", {400, 1400}, {0, 0}, {0, 1}, {1, 1});
    // Pivot and anchors at the top make the content hang down from the view's upper edge. With
    // anchors from 0 to 1 across, a width delta of 0 means as wide as the view.
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1400};
    scroll->content = engine::handleOf(content);
    std::vector<Vec2> heard;
    scroll->onValueChanged.addListener([&](Vec2 p) { heard.push_back(p); });

    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);  // top shown
    // 1 is the top and 0 the bottom of the content, so this shows its last part.
    scroll->setVerticalNormalizedPosition(0);
    // Screen y grows downwards, so y plus height is a lower edge, and at position 0 the two lower
    // edges meet.
    EXPECT_NEAR(content->screenRect().y + content->screenRect().height,
                view->screenRect().y + view->screenRect().height, 1e-2);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);

    // Dragging the content up by 250 px shows 250 of its 1000 hidden px more of its lower part.
    const Vec2 center = ui_scene::centerOf(*view);
    touch.pressScreen(center);
    touch.dragToScreen({center.x, center.y - 250}, 5);
    touch.release();
    // The content is 1400 high in a view of 400, which hides 1000: 0.5 - 250 / 1000 = 0.25.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3);
    touch.pressScreen(center);
    touch.dragToScreen({center.x, center.y - 2000}, 2);  // clamped at the bottom
    touch.release();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    // back() on an empty list is undefined, so the test has to stop here if nothing was heard.
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 0, 1e-4);
}

TEST_F(UiControls, ADragInsideAScrollViewCancelsTheClickOfTheButtonItStartedOn) {
    auto* view = ui_scene::addRect(canvas->gameObject(), "view", {400, 400});
    view->gameObject().addComponent<engine::Image>();
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    auto* content = ui_scene::addRect(view->gameObject(), "content", {400, 1400});
    scroll->content = engine::handleOf(content);
    // Sits on the scrolled content, so one press could become either a click of the row or a drag
    // of the view.
    engine::Button* row = button("row", {400, 100}, {}, &content->gameObject());
    int clicks = 0;
    row->onClick.addListener([&] { ++clicks; });
    const Vec2 center =
        ui_scene::centerOf(*row->gameObject().getComponent<engine::RectTransform>());

    touch.pressScreen(center);
    touch.dragToScreen({center.x, center.y + 5}, 1);  // within the threshold: still a click
    touch.release();
    EXPECT_EQ(clicks, 1);
    touch.pressScreen(center);
    // The row is 100 px high, so 40 px from its centre would still be over it where it stood. The
    // click is lost because the drag passed the threshold, not because the finger left the button.
    touch.dragToScreen({center.x, center.y + 40}, 2);
    touch.release();
    EXPECT_EQ(clicks, 1);
}

TEST(UiEventTest, ListenerIdsAreUniqueAndRemovalIsByIdOnly) {
    engine::UiEvent<int> event;
    int sum = 0;
    const int a = event.addListener([&](int v) { sum += v; });
    const int b = event.addListener([&](int v) { sum += 10 * v; });
    EXPECT_NE(a, b);
    // Both listeners run: 1 + 10 = 11. After a is removed the next call adds 10 more, which gives
    // the 21 below.
    event.invoke(1);
    EXPECT_TRUE(event.removeListener(a));
    // An id works once: after the listener is gone, removal reports false and changes nothing.
    EXPECT_FALSE(event.removeListener(a));
    event.invoke(1);
    EXPECT_EQ(sum, 21);
}

// One source text and the runs it has to give; the name becomes part of the test's name.
struct RunCase {
    const char* name;
    const char* source;
    std::vector<engine::TextRun> expected;
};

class TextRuns : public ::testing::TestWithParam<RunCase> {};

// Passed to the parser as the base colour, so it is what text outside of any tag gets.
constexpr engine::Color white{1, 1, 1, 1};
constexpr engine::Color red{1, 0, 0, 1};
constexpr engine::Color green{0, 1, 0, 1};

TEST_P(TextRuns, ColourTagsSplitTheTextIntoRuns) {
    EXPECT_EQ(engine::Text::parseRuns(GetParam().source, white), GetParam().expected);
}

// A closing tag goes back to the colour around it, so "nested" gives red, green, red. Two extra
// hex digits set the alpha: 80 is 128, hence 128 / 255. A closing tag with nothing open stays as
// text, and so does a tag with no hex colour, together with its own closing tag. An open tag
// without an end colours the rest. Neighbouring runs of one colour become one, and an empty source
// gives no run at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRuns,
    ::testing::Values(
        RunCase{"plain", "Level 5", {{"Level 5", white}}}, RunCase{"empty", "", {}},
        RunCase{"oneTag",
                "Get <color=#FF0000>x5</color> coins",
                {{"Get ", white}, {"x5", red}, {" coins", white}}},
        RunCase{"nested",
                "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
                {{"a", red}, {"b", green}, {"c", red}}},
        RunCase{"alpha", "<color=#FF000080>x</color>", {{"x", {1, 0, 0, 128 / 255.0f}}}},
        RunCase{"unclosed", "<color=#00ff00>go", {{"go", green}}},
        RunCase{"strayClose", "a</color>b", {{"a</color>b", white}}},
        RunCase{"malformed", "<color=red>x</color>", {{"<color=red>x</color>", white}}},
        RunCase{"sameColourMerges", "a<color=#FFFFFF>b</color>c", {{"abc", white}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextTest, PlainTextDropsTagsAndRichTextOffKeepsThem) {
    engine::Text text("<color=#FF0000>9</color>/10");
    EXPECT_EQ(text.plainText(), "9/10");
    // The flag counts at the time of the call, so the same object gives its tags back without a
    // new text.
    text.richText = false;
    EXPECT_EQ(text.plainText(), "<color=#FF0000>9</color>/10");
}

}  // namespace

// The wheel scrolls the view under the pointer as a drag of kWheelNotchPixels a notch would;
// over no scroll view it does nothing.
TEST_F(UiControls, TheMouseWheelScrollsTheViewUnderThePointer) {
    auto* view = ui_scene::addRect(canvas->gameObject(), "view", {400, 400}, {0, 300});
    view->gameObject().addComponent<engine::Image>();
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    auto* content =
        ui_scene::addRect(view->gameObject(), "content", {400, 1000}, {0, 0}, {0, 1}, {1, 1});
    // Hung from the top of the view as a list would be: 1000 high in a view of 400 leaves 600 px
    // hidden.
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = engine::handleOf(content);
    ui_scene::addImage(canvas->gameObject(), "elsewhere", {400, 200}, {0, -400});
    auto& input = engine::Input::of(world);
    // The share of the scroll range that one notch covers, so the checks hold whatever the size of
    // a notch is.
    const float notch = engine::Input::kWheelNotchPixels / 600;  // of the 600 hidden px

    input.scrollWheel(ui_scene::centerOf(*view), -2);  // down: shows more of the lower part
    // The scroll is followed by a step before the position is read, as with the pointer events.
    world.step(1.0 / 60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 2 * notch, 1e-3);
    // A positive number goes back up, so two notches down and one up leave the view one notch from
    // the top.
    input.scrollWheel(ui_scene::centerOf(*view), 1);
    world.step(1.0 / 60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - notch, 1e-3);
    // The pointer is over an image outside the view, so the three notches are lost and the
    // position stays where it was.
    input.scrollWheel(ui_scene::centerOf(
                          *world.findByName("elsewhere")->getComponent<engine::RectTransform>()),
                      -3);
    world.step(1.0 / 60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - notch, 1e-3);
    input.scrollWheel(ui_scene::centerOf(*view), 50);  // clamped at the top
    world.step(1.0 / 60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
}

// A row scrolled out of its view is hidden there; a click beside the view where it lies goes to
// what is drawn there, not to the hidden row.
TEST_F(UiControls, ARowOutsideItsScrollViewTakesNoClick) {
    // Made before the view and so lower in the stacking: a row that was not cut off by its view
    // would win the click here.
    engine::Button* below = button("below", {400, 300}, {0, -350});
    int belowClicks = 0;
    below->onClick.addListener([&] { ++belowClicks; });
    auto* view = ui_scene::addRect(canvas->gameObject(), "view", {400, 400});
    view->gameObject().addComponent<engine::Image>();
    auto* scroll = view->gameObject().addComponent<engine::ScrollRect>();
    auto* content =
        ui_scene::addRect(view->gameObject(), "content", {400, 1400}, {0, 0}, {0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1400};
    scroll->content = engine::handleOf(content);
    // The content's second 400 px lie below the view, over the button "below".
    engine::Button* row = button("row", {400, 300}, {0, -350}, &content->gameObject());
    row->gameObject().getComponent<engine::RectTransform>()->anchorMin = {0.5f, 1};
    row->gameObject().getComponent<engine::RectTransform>()->anchorMax = {0.5f, 1};
    // Measured from the content's top, which starts at the view's top. The row covers 450 to 750
    // px under it, beyond the view's 400, and the centre of "below" lies at 550, right under the
    // hidden row.
    row->gameObject().getComponent<engine::RectTransform>()->anchoredPosition = {0, -600};
    int rowClicks = 0;
    row->onClick.addListener([&] { ++rowClicks; });

    // Both buttons contain this point, but the row is outside its view there, so the click has to
    // go to "below".
    touch.clickRect(*below->gameObject().getComponent<engine::RectTransform>());
    EXPECT_EQ(rowClicks, 0);
    EXPECT_EQ(belowClicks, 1);
    // Half of the 1000 hidden px moves the content up by 500, which brings the row's centre from
    // 600 to 100 px under the view's top.
    scroll->setVerticalNormalizedPosition(0.5f);  // the row inside the view now
    touch.clickRect(*row->gameObject().getComponent<engine::RectTransform>());
    EXPECT_EQ(rowClicks, 1);
}
