#include "platform/win32/win32_sound_output.h"

#include <windows.h>

#include <mmsystem.h>

namespace vorlin {

void Win32SoundOutput::PlayWave(const std::vector<std::uint8_t>& wave) {
    if (wave.empty()) {
        return;
    }
    // With SND_MEMORY the "name" is the image itself. SND_NODEFAULT: a failed sound stays
    // silent instead of playing the system's default sound. The result is not looked at, as
    // the class comment says.
    ::PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr,
                 SND_MEMORY | SND_SYNC | SND_NODEFAULT);
}

}  // namespace vorlin
