#pragma once

namespace engine {
class World;
}  // namespace engine

// Builds the career page of a game scene under the switchboard's full-screen layer, hidden: the
// three tabs (statistics, glory, settings with the music and sound switches and the restore
// button), the picture and flag galleries and the name window over it, the
// two gallery managers on an object of their own that is active from the start, and the top
// bar's career button. Run in the scene build after the HUD, the restore page and the window
// table.
class CareerPageBuilder {
  public:
    static constexpr const char* kCareerButton = "CareerButton";
    static constexpr const char* kStatsTab = "StatsTab";
    static constexpr const char* kGloryTab = "GloryTab";
    static constexpr const char* kSettingTab = "SettingTab";
    static constexpr const char* kMusicSwitch = "MusicSwitch";
    static constexpr const char* kSoundSwitch = "SoundSwitch";
    static constexpr const char* kPictureButton = "ProfilePictureButton";
    static constexpr const char* kFlagButton = "FlagButton";
    static constexpr const char* kNameButton = "ChangeNameButton";
    static constexpr const char* kContinueButton = "ContinueNameButton";
    static constexpr const char* kNameInput = "NameInput";
    static constexpr const char* kProfileItem = "Career/ProfileItem";
    static constexpr const char* kFlagItem = "Career/FlagItem";
    // The pictures of a tab button and its title back (tinted by the tab colours).
    static constexpr const char* kTabSprite = "Ui/tab";
    static constexpr const char* kTabTitleSprite = "Ui/tabTitle";

    static void Build(engine::World& world);
};
