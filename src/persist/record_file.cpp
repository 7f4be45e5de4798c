#include "persist/record_file.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "text/code_page.h"

namespace vorlin {

namespace {

constexpr std::size_t kWriteBufferBytes = 1 << 20;
constexpr std::size_t kReadBytes = 1 << 20;

}  // namespace

bool ReadRecords(const std::filesystem::path& file, std::string_view record_name,
                 const std::function<void(const XmlElement&, FileEncoding)>& visit) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) {
        throw std::runtime_error("cannot open \"" + file.string() + "\" for reading");
    }
    // The file is read a piece at a time so that a large item file never stands in memory
    // whole beside the items made from it. Each piece is scanned up to the end of its last
    // complete element; the rest is scanned again with the next piece.
    std::string buffer;
    // Small files are read in one piece of their own size.
    const auto file_size = std::filesystem::file_size(file, error);
    const std::size_t piece = error ? kReadBytes : std::min<std::size_t>(kReadBytes, file_size + 1);
    std::size_t read_size = piece;
    std::size_t first_line = 1;
    std::optional<FileEncoding> encoding;
    XmlElement element;
    bool at_end = false;
    for (;;) {
        if (!at_end) {
            const std::size_t old_size = buffer.size();
            buffer.resize(old_size + read_size);
            stream.read(buffer.data() + old_size, static_cast<std::streamsize>(read_size));
            buffer.resize(old_size + static_cast<std::size_t>(stream.gcount()));
            if (stream.bad()) {
                // Not the end of the file: what was read is only a part of it.
                throw std::runtime_error("cannot read \"" + file.string() + "\"");
            }
            at_end = !stream;
        }
        std::string_view window = buffer;
        std::size_t skipped = 0;
        if (!encoding) {
            encoding = DetectEncoding(window);
            skipped = buffer.size() - window.size();
        }
        XmlScanner scanner(window, first_line);
        std::size_t done = 0;
        while (scanner.Next(element)) {
            done = scanner.Position();
            if (element.name == record_name) {
                visit(element, *encoding);
            }
        }
        if (at_end) {
            return true;
        }
        // Without a complete element in this piece, read more at once next time, so that
        // a long comment or a damaged stretch costs linear time.
        read_size = done == 0 ? read_size * 2 : piece;
        // The scanner has counted the lines up to the last tag; the rest of that tag is
        // counted on. The consumed part ends with ">", so no CR LF is split between pieces.
        first_line = scanner.LineAt(done);
        buffer.erase(0, skipped + done);
    }
}

RecordFileWriter::RecordFileWriter(DurableFiles& files, const std::filesystem::path& target,
                                   const std::optional<std::filesystem::path>& backup)
    : writer_(files.Create(target, backup)) {
    buffer_.reserve(64 * 1024);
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
