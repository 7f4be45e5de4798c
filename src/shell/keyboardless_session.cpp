/*
 * The caller supplies the launcher, event pump and notices; the platform's factory functions make
 * the files, data folders, startup registration and running programs.
 */
#include "shell/keyboardless_session.h"

#include "platform/persistence_services.h"
#include "platform/running_programs.h"

namespace vorlin {

KeyboardlessSession::KeyboardlessSession(EventPump& pump, std::unique_ptr<Launcher> launcher,
                                         std::vector<std::u16string> notices)
    : pump_(pump),
      launcher_(std::move(launcher)),
      files_(MakeDurableFiles()),
      data_folders_(MakeDataFolderLocator()),
      startup_(MakeStartupRegistration()),
      programs_(MakeRunningPrograms()),
      notices_(std::move(notices)) {}

KeyboardlessSession::~KeyboardlessSession() = default;

}  // namespace vorlin
