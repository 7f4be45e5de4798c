#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persist/value_readers.h"
#include "persist/xml_scanner.h"
#include "platform/ports.h"

namespace vorlin {

// Calls visit(element, encoding) for every element named `record_name`, in file order,
// wherever it stands. Returns false, having called nothing, when the file does not exist.
// Throws std::runtime_error when a file that exists cannot be opened or read to its end:
// what was visited is then only a part of it.
bool ReadRecords(const std::filesystem::path& file, std::string_view record_name,
                 const std::function<void(const XmlElement&, FileEncoding)>& visit);

// Writes a data file line by line in the 8-bit code page, each line ending with CR LF, and
// puts it in place only when it is complete (see DurableFileWriter).
class RecordFileWriter {
  public:
    RecordFileWriter(DurableFiles& files, const std::filesystem::path& target,
                     const std::optional<std::filesystem::path>& backup);

    void Line(std::string_view bytes);
    void Line(std::u16string_view text);  // every character must be one the code page holds
    void Commit();

  private:
    void Flush();

    std::unique_ptr<DurableFileWriter> writer_;
    std::string buffer_;
};

}  // namespace vorlin
