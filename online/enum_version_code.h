#pragma once

// The state of the version gate: the login reply moves it out of not_intialize, and the loading
// overlay lets the player in only at normal_state.
enum class ENUM_versionCode {
    not_intialize = 0,
    normal_state = 1,
    force_update = 2,
    optional_update = 3,
};
