#include "persist/record_file.h"

#include <fstream>

#include "text/code_page.h"

namespace vorlin {

namespace {

constexpr std::size_t kWriteBufferBytes = 1 << 20;

}  // namespace

bool ReadRecords(const std::filesystem::path& file, std::string_view record_name,
                 const std::function<void(const XmlElement&, FileEncoding)>& visit) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    std::string document;
    std::ifstream stream(file, std::ios::binary);
    char chunk[1 << 16];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        document.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    std::string_view bytes = document;
    const FileEncoding encoding = DetectEncoding(bytes);
    XmlScanner scanner(bytes);
    XmlElement element;
    while (scanner.Next(element)) {
        if (element.name == record_name) {
            visit(element, encoding);
        }
    }
    return true;
}

RecordFileWriter::RecordFileWriter(DurableFiles& files, const std::filesystem::path& target,
                                   const std::optional<std::filesystem::path>& backup)
    : writer_(files.Create(target, backup)) {
    buffer_.reserve(kWriteBufferBytes + 4096);
}

void RecordFileWriter::Line(std::string_view bytes) {
    buffer_ += bytes;
    buffer_ += "\r\n";
    if (buffer_.size() >= kWriteBufferBytes) {
        Flush();
    }
}

void RecordFileWriter::Line(std::u16string_view text) {
    AppendWindows1252(buffer_, text);
    buffer_ += "\r\n";
    if (buffer_.size() >= kWriteBufferBytes) {
        Flush();
    }
}

void RecordFileWriter::Flush() {
    writer_->Write(buffer_);
    buffer_.clear();
}

void RecordFileWriter::Commit() {
    Flush();
    writer_->Commit();
}

}  // namespace vorlin
