#pragma once

#include <chrono>

#include "platform/ports.h"

namespace vorlin {

// Plays WAVE file images through the user's PulseAudio server (which PipeWire provides on
// most desktops), returning when the sound has played. Called on the sound thread; each
// sound opens its own connection, so nothing is held between sounds.
//
// The sound is a courtesy: an image that is not a PCM WAVE image plays nothing, and without
// a sound server the call returns at once, silently. No server is started for it (no
// "autospawn"), and a server that stops answering holds the sound thread no longer than the
// sound's own length plus a few seconds.
class PulseSoundOutput final : public SoundOutput {
  public:
    // The longest wait for a server to accept the connection and the stream, and beyond
    // the sound's length for it to finish playing.
    static constexpr std::chrono::milliseconds kServerGrace{3000};

    void PlayWave(const std::vector<std::uint8_t>& wave) override;
};

}  // namespace vorlin
