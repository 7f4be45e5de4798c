#pragma once

#include "platform/ports.h"

namespace vorlin {

// Plays WAVE file images from memory with PlaySoundW, returning when the sound has ended.
class Win32SoundOutput final : public SoundOutput {
  public:
    // An image that does not play (not a WAVE file, no audio device) is passed over
    // silently: the sound is a courtesy, and the user has no use for an error about it in
    // the middle of typing.
    void PlayWave(const std::vector<std::uint8_t>& wave) override;
};

}  // namespace vorlin
