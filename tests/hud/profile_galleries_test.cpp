/*
 * Checks how the picture and flag galleries build their lists, hand them out in pages and empty
 * them again. The managers own the lists and the paging state and create one item per entry under
 * a content object; the views call for pages when they are shown or scrolled. Most tests read the
 * ids of the created items, which run on from page to page, so one range check covers number,
 * order and duplicates. The last test leaves the fixture aside and pages through a list set by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/country_repository.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "hud/flag_controller.h"
#include "hud/flag_gallery_gui_controller.h"
#include "hud/profile_controller.h"
#include "hud/profile_flag_manager.h"
#include "hud/profile_gallery_gui_controller.h"
#include "hud/profile_gallery_manager.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/prefs_scene.h"

namespace {

// The shipped country table and picture sheet, the two gallery managers on an object of their
// own, their views on hidden windows, and a recording server.
class ProfileGalleriesTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        server = tw.spawn<FakeServerApi>("Server", nullptr);
        tw.spawn<CountryRepository>("Countries", nullptr);
        user = tw.spawn<UserManager>("UserManager", nullptr);
        // The two controllers keep their image in fields of different names, so a pointer to the
        // member tells the shared helper which one to fill.
        RegisterItem<ProfileController>("Test/ProfileItem", &ProfileController::profilePicture);
        RegisterItem<FlagController>("Test/FlagItem", &FlagController::flagPicture);
        engine::GameObject* lists = tw.world.createObject("Lists");
        pictures = lists->addComponent<ProfileGalleryManager>();
        flags = lists->addComponent<ProfileFlagManager>();
        // Content and template are assigned before the first frame is stepped, so the managers
        // have them when they start.
        pictures->content = tw.world.createObject("PictureContent");
        pictures->itemTemplate = "Test/ProfileItem";
        flags->content = tw.world.createObject("FlagContent");
        flags->itemTemplate = "Test/FlagItem";
        // The windows are created inactive, so no view loads a page until a test shows its window.
        pictureWindow = tw.world.createObject("PictureWindow", nullptr, false);
        pictureView = pictureWindow->addComponent<ProfileGalleryGuiController>();
        flagWindow = tw.world.createObject("FlagWindow", nullptr, false);
        flagView = flagWindow->addComponent<FlagGalleryGuiController>();
        tw.stepFrames(1);  // the managers start: their lists are built
    }

    template <class Controller>
    void RegisterItem(const char* path, engine::Image* Controller::*picture) {
        // The member pointer is captured by value because the template runs long after this
        // function has returned; a reference would dangle.
        tw.world.registerTemplate(path, [picture](engine::World& w, engine::GameObject* parent) {
            engine::GameObject* item = w.createObject("Item", parent);
            auto* controller = item->addComponent<Controller>();
            controller->*picture = item->addComponent<engine::Image>();
            return item;
        });
    }
    // The ids of the items shown, in order.
    template <class Controller>
    static std::vector<int> Ids(const engine::GameObject* content) {
        std::vector<int> ids;
        // A destroyed item can stay among the children until the frame ends, so it is skipped and
        // only live items are counted. Each live child must carry the controller, since its id is
        // read without a null check.
        for (const auto& child : content->children())
            if (!child->isDestroyed()) ids.push_back(child->getComponent<Controller>()->id);
        return ids;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> ids;
        for (int i = from; i <= to; ++i) ids.push_back(i);
        return ids;
    }

    FakeServerApi* server = nullptr;
    UserManager* user = nullptr;
    ProfileGalleryManager* pictures = nullptr;
    ProfileFlagManager* flags = nullptr;
    engine::GameObject* pictureWindow = nullptr;
    engine::GameObject* flagWindow = nullptr;
    ProfileGalleryGuiController* pictureView = nullptr;
    FlagGalleryGuiController* flagView = nullptr;
};

TEST_F(ProfileGalleriesTest, TheListsFollowTheSheetOneFlagPerRowInRowOrder) {
    ASSERT_EQ(flags->length, 284);
    ASSERT_EQ(pictures->length, 110);
    EXPECT_EQ(flags->profiles[0], "Flags/af");
    EXPECT_EQ(flags->profiles[111], CountryRepository::sprites[111]);
    // From row 113 on the rows skip the unknown flag: position 112 is row 113, countryIndex 113.
    EXPECT_EQ(flags->profiles[112], CountryRepository::sprites[113]);
    EXPECT_EQ(flags->profiles[279], "Flags/abr");
    for (const std::string& flag : flags->profiles) EXPECT_NE(flag, "Flags/unknown");
    EXPECT_EQ(pictures->profiles.front(), "Profiles/1");
    EXPECT_EQ(pictures->profiles.back(), "Profiles/110");
}

// Nine flag pages of 32, the last of 28, then nothing; three picture pages, the last ending at
// position 89, then nothing; a clean starts both again.
TEST_F(ProfileGalleriesTest, PagesEndAtTheListAndACleanStartsThemAgain) {
    // Eight full pages of 32 give 256 items, ids 0 to 255; the ninth adds the remaining 28 of the
    // 284.
    for (int page = 0; page < 8; ++page) flags->LoadProfileGallery();
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 255));
    flags->LoadProfileGallery();
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 283)) << "the ninth page holds 28";
    EXPECT_FALSE(flags->anyMoreFlag);
    // A call past the end must add nothing, neither repeating items nor starting over.
    flags->LoadProfileGallery();
    EXPECT_EQ(Ids<FlagController>(flags->content).size(), 284u);

    // Four pages of 30 would reach 120, past the 110 pictures in the list. The fourth call is
    // expected to add nothing, so 90 items stay, with ids 0 to 89.
    for (int page = 0; page < 4; ++page) pictures->LoadProfileGallery();
    EXPECT_EQ(Ids<ProfileController>(pictures->content), Range(0, 89));

    flags->CleanContent();
    pictures->CleanContent();
    // The removed items leave the content's list of children by the end of a frame, so one must
    // pass before it is checked for emptiness.
    tw.stepFrames(1);
    EXPECT_TRUE(flags->content->children().empty());
    // After a clean the counter stands at one page, 32 for flags and 30 for pictures, and not at
    // 0; the next load still begins with id 0.
    EXPECT_EQ(flags->loadedPic, 32);
    EXPECT_EQ(flags->eachScroll, 32);
    EXPECT_TRUE(flags->anyMoreFlag);
    EXPECT_EQ(pictures->loadedPic, 30);
    flags->LoadProfileGallery();
    pictures->LoadProfileGallery();
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 31));
    EXPECT_EQ(Ids<ProfileController>(pictures->content), Range(0, 29));
}

// The first showing loads two pages (show, then the view's start), scrolling near the bottom
// one more; hiding removes them all and the next showing starts from the first page.
TEST_F(ProfileGalleriesTest, TheViewLoadsPagesAsItShowsAndScrollsAndEmptiesWhenHidden) {
    flagWindow->setActive(true);
    tw.stepFrames(2);
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 63));
    // Halfway down loads nothing; at 0.05 the bottom is near and the third page follows, ids 64 to
    // 95. The items exist as soon as the callback returns, so no frame is stepped.
    flagView->ScrollbarCallBack(0.5f);
    EXPECT_EQ(Ids<FlagController>(flags->content).size(), 64u);
    flagView->ScrollbarCallBack(0.05f);
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 95));
    flagWindow->setActive(false);
    tw.stepFrames(1);
    EXPECT_TRUE(flags->content->children().empty());
    flagWindow->setActive(true);
    // A component starts only once, so this second showing loads a single page where the first
    // loaded two.
    tw.stepFrames(1);
    EXPECT_EQ(Ids<FlagController>(flags->content), Range(0, 31));
}

// A table shorter than a page offers its own rows only.
TEST(ProfileFlagPaging, AShortTableGivesOnePageOfItsRows) {
    TestWorld tw;
    tw.world.registerTemplate("Test/FlagItem", [](engine::World& w, engine::GameObject* parent) {
        engine::GameObject* item = w.createObject("Item", parent);
        item->addComponent<FlagController>();
        return item;
    });
    // The object stays inactive so that the manager does not start and build its list from the
    // country table over the three entries below.
    engine::GameObject* object = tw.world.createObject("Flags", nullptr, false);
    auto* flags = object->addComponent<ProfileFlagManager>();
    flags->content = tw.world.createObject("Content");
    flags->itemTemplate = "Test/FlagItem";
    flags->profiles = {"a", "b", "c"};
    // The length is a field of its own and must agree with the number of entries set by hand.
    flags->length = 3;
    flags->LoadProfileGallery();
    // The first call already gives all three rows, fewer than the 32 of a page; the second must
    // leave the count at 3.
    flags->LoadProfileGallery();
    EXPECT_EQ(flags->content->childCount(), 3);
    EXPECT_FALSE(flags->anyMoreFlag);
}

}  // namespace
