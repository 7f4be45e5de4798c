#pragma once

#include <memory>

#include "platform/ports.h"

namespace vorlin {

// The clipboard's Unicode text (CF_UNICODETEXT). Another program may hold the clipboard
// open for a moment, so opening it is tried a few times, for about a tenth of a second in
// all, before giving up. A hidden message-only window owns what we write: a clipboard
// emptied without an owner window refuses new data. Main thread only.
class Win32Clipboard final : public Clipboard {
  public:
    Win32Clipboard();
    ~Win32Clipboard() override;
    Win32Clipboard(const Win32Clipboard&) = delete;
    Win32Clipboard& operator=(const Win32Clipboard&) = delete;

    // Empty when the clipboard holds no text or cannot be opened.
    std::u16string ReadClipboardText() override;
    bool WriteClipboardText(std::u16string_view text) override;

  private:
    struct Owner;
    std::unique_ptr<Owner> owner_;
};

}  // namespace vorlin
