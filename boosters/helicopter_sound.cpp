#include "boosters/helicopter_sound.h"

#include "core/not_built_yet.h"

void HelicopterSound::OnChangeSoundState() {
    LogNotBuiltYet("HelicopterSound", "SoundManager::GetSoundState");
}
