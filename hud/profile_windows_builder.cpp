/*
 * Builds the picture gallery, the flag gallery and the name window in code and wires them to their
 * controllers. Titled makes the frame with its close button, Grid the scrolling list, and
 * RegisterItem the template for a gallery's items. The gallery managers sit on an object apart
 * from the windows and are handed the content and template path that their paging uses. Finished
 * windows are stored in the HudEvenetHandler, and the UserManager gets functions that fetch the
 * picture lists on demand.
 */
#include "hud/profile_windows_builder.h"

#include <string>
#include <vector>

#include "core/user_manager.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/career_page_builder.h"
#include "hud/flag_controller.h"
#include "hud/flag_gallery_gui_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/profile_controller.h"
#include "hud/profile_flag_manager.h"
#include "hud/profile_gallery_gui_controller.h"
#include "hud/profile_gallery_manager.h"
#include "hud/ui_builder.h"
#include "hud/username_hud_manager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kTitle{1.00f, 0.82f, 0.25f, 1};
constexpr Color kCloseColor{0.80f, 0.25f, 0.25f, 1};
constexpr Color kActionColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kFieldColor{0.85f, 0.87f, 0.92f, 1};  // the field draws its text dark
// Both galleries use this card, and Grid works out its view from the same numbers, so a change
// here resizes both.
constexpr Vec2 kGalleryCard{500, 720};
constexpr Vec2 kNameCard{440, 320};

// The window is the full cover that is stored in the HUD handler; the card is the panel on it and
// the parent of the window's own contents.
struct Window {
    GameObject* window;
    GameObject* card;
};

// A hidden window under the half-screen layer: a dimming cover, its card, title and close.
Window Titled(UiBuilder& ui, HudEvenetHandler& hud, const char* name, const char* title,
              Vec2 size, void (HudEvenetHandler::*close)()) {
    Window w;
    // Over the career page, in its layer and right after it (still under the restore and the
    // loading pages).
    w.window = ui.cover(name, hud.comlateParent, false);
    // Each window takes the slot just after the career page and pushes those built before it up by
    // one. With the page at index 2, the name window ends at 3, the flag gallery at 4 and the
    // picture gallery at 5. If the page is missing or has another parent, the window stays where
    // it was created.
    if (hud.userInfoWindow != nullptr && hud.userInfoWindow->parent() == hud.comlateParent)
        w.window->setSiblingIndex(hud.userInfoWindow->siblingIndex() + 1);
    UiBuilder::image(w.window, UiBuilder::kCoverColor);
    w.card = ui.centred("Panel", w.window, size, {0, 0});
    UiBuilder::image(w.card, UiBuilder::kPanelColor);
    UiBuilder::text(ui.element("Title", w.card, {size.x - 100, 50}, {0.5f, 1}, {0, -40}), title,
                    28, kTitle);
    GameObject* x = ui.element("CloseButton", w.card, {50, 50}, {1, 1}, {-35, -35});
    UiBuilder::image(x, kCloseColor);
    UiBuilder::text(ui.cover("Label", x), "X", 24, UiBuilder::kWhite);
    // Only the member pointer is captured. The handler is looked up at the click, so a click with
    // no handler in the scene does nothing.
    x->addComponent<engine::Button>()->onClick.addListener([close] {
        if (HudEvenetHandler::ins != nullptr) (HudEvenetHandler::ins->*close)();
    });
    return w;
}

// The scrolling grid of a gallery; returns the content that holds the items.
GameObject* Grid(UiBuilder& ui, GameObject* card, Vec2 cell, engine::ScrollRect** scroll) {
    // On the 500 by 720 card the view is 470 by 620. Its vertical offset is half its height plus
    // 15, which is 325, so that 15 stay free below it and 85 above for the title.
    GameObject* view = ui.element("View", card, {kGalleryCard.x - 30, kGalleryCard.y - 100},
                                  {0.5f, 0}, {0, (kGalleryCard.y - 100) / 2 + 15});
    UiBuilder::image(view, {0, 0, 0, 0.25f});
    *scroll = view->addComponent<engine::ScrollRect>();
    GameObject* content = ui.element("Content", view, {0, 0}, {0, 1}, {0, 0}, {0.5f, 1});
    auto* rect = content->getComponent<engine::RectTransform>();
    // The anchors now span the view's top edge, so the content is as wide as the view. Its pivot
    // is at the top, so it grows downward as items come in.
    rect->anchorMax = {1, 1};
    auto* grid = content->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = cell;
    // Four cells of 100 fit in a row: 400 for the cells, 30 for the gaps and 20 for the padding
    // make 450 of the view's 470.
    grid->spacing = {10, 10};
    grid->padding = {10, 10, 10, 10};
    grid->fitContentSize = true;
    (*scroll)->content = engine::handleOf(rect);
    return content;
}

// An item template: its picture fills a button that calls `pick` on the item's controller.
template <class Controller>
void RegisterItem(engine::World& world, const char* path, Vec2 size, Color back,
                  engine::Image* Controller::*picture, void (Controller::*pick)()) {
    // The template runs later, once for each item made, when this function has long returned. The
    // captures are therefore copies, and the builder is made from the world passed in.
    world.registerTemplate(path, [size, back, picture, pick](engine::World& w, GameObject* parent) {
        UiBuilder ui(w);
        GameObject* item = ui.element("Item", parent, size, {0, 1}, {0, 0});
        auto* controller = item->addComponent<Controller>();
        controller->*picture = UiBuilder::image(item, back);
        // The button and the controller are components of the same item, so the plain pointer in
        // the listener refers to a neighbour on its own object.
        item->addComponent<engine::Button>()->onClick.addListener([controller, pick] {
            (controller->*pick)();
        });
        return item;
    });
}

void BuildGalleries(engine::World& world, UiBuilder& ui, HudEvenetHandler& hud) {
    GameObject* lists = world.createObject("ProfileGalleries");
    auto* pictures = lists->addComponent<ProfileGalleryManager>();
    auto* flags = lists->addComponent<ProfileFlagManager>();

    Window picked = Titled(ui, hud, "ProfileGallery", "Pick a picture", kGalleryCard,
                           &HudEvenetHandler::CloseProfileGallery);
    auto* pictureView = picked.window->addComponent<ProfileGalleryGuiController>();
    // Grid hands back two things: the content as its result, and the scroll component through the
    // view controller's scrollbar field. The cell size here matches the item size in the template
    // below; change them together.
    pictures->content = Grid(ui, picked.card, {100, 100}, &pictureView->scrollbar);
    pictures->itemTemplate = CareerPageBuilder::kProfileItem;
    RegisterItem<ProfileController>(world, CareerPageBuilder::kProfileItem, {100, 100},
                                    UiBuilder::kBadgeColor, &ProfileController::profilePicture,
                                    &ProfileController::ChangeProfilePicture);
    hud.profileGallery = picked.window;

    Window flagged = Titled(ui, hud, "FlagGallery", "Pick a flag", kGalleryCard,
                            &HudEvenetHandler::CloseFlagGallery);
    auto* flagView = flagged.window->addComponent<FlagGalleryGuiController>();
    flags->content = Grid(ui, flagged.card, {100, 66}, &flagView->scrollbar);
    flags->itemTemplate = CareerPageBuilder::kFlagItem;
    RegisterItem<FlagController>(world, CareerPageBuilder::kFlagItem, {100, 66}, UiBuilder::kWhite,
                                 &FlagController::flagPicture, &FlagController::ChangeFlagPicture);
    hud.flagGallery = flagged.window;

    // The player's picture and flag are looked up in the two lists (the leaderboard's avatars
    // too).
    if (auto* user = engine::FindInScene<UserManager>(world)) {
        // The list is read at the time of the call, because it is still empty while the windows
        // are being built and fills when the manager starts. The caller gets a copy, or an empty
        // list when there is no manager.
        user->links.profilePictures = [] {
            return ProfileGalleryManager::ins != nullptr ? ProfileGalleryManager::ins->profiles
                                                         : std::vector<std::string>{};
        };
        user->links.flagPictures = [] {
            return ProfileFlagManager::ins != nullptr ? ProfileFlagManager::ins->profiles
                                                      : std::vector<std::string>{};
        };
    }
}

void BuildNameWindow(UiBuilder& ui, HudEvenetHandler& hud) {
    Window w = Titled(ui, hud, "ChangeUsername", "Your name", kNameCard,
                      &HudEvenetHandler::CloseChangeUsernameWindow);
    auto* names = w.window->addComponent<UsernameHudManager>();
    GameObject* field = ui.centred(CareerPageBuilder::kNameInput, w.card, {340, 60}, {0, 30});
    UiBuilder::image(field, kFieldColor);
    names->username = field->addComponent<engine::InputField>();
    // The listener ignores the text it receives; the manager holds the input field itself through
    // username, set just above. Both calls run on every change of the text.
    names->username->onValueChanged.addListener([names](const std::string&) {
        names->InteractableButton();
        names->CheckedInputText();
    });
    GameObject* go = ui.element(CareerPageBuilder::kContinueButton, w.card, {220, 56}, {0.5f, 0},
                                {0, 60});
    UiBuilder::image(go, kActionColor);
    UiBuilder::text(ui.cover("Label", go), "Continue", 24, UiBuilder::kWhite);
    names->continueBtn = go->addComponent<engine::Button>();
    names->continueBtn->onClick.addListener([names] { names->ChangeUsernameButton(); });
    // Made after the field and the button, so it is the later sibling and covers both when shown.
    // It starts hidden.
    names->loading = ui.cover("Loading", w.card, false);
    UiBuilder::image(names->loading, UiBuilder::kCoverColor);
    UiBuilder::text(ui.cover("Label", names->loading), "...", 40, UiBuilder::kWhite);
    hud.changeUsername = w.window;
}

}  // namespace

void ProfileWindowsBuilder::Build(engine::World& world, UiBuilder& ui, HudEvenetHandler& hud) {
    BuildGalleries(world, ui, hud);
    BuildNameWindow(ui, hud);
}
