#include "db/HeaderCheck.h"

#include "db/Error.h"
#include "db/FileFormat.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvelin::db {

namespace {

// Jet masks bytes 0x18 to 0x97 of the first page with this RC4 keystream
// (key C7 DA 39 6B); XOR undoes it.
constexpr std::array<uint8_t, 128> kHeaderMask = {
    0xb5, 0x6f, 0x03, 0x62, 0x61, 0x08, 0xc2, 0x55, 0xeb, 0xa9, 0x67, 0x72, 0x43, 0x3f, 0x00, 0x9c,
    0x7a, 0x9f, 0x90, 0xff, 0x80, 0x9a, 0x31, 0xc5, 0x79, 0xba, 0xed, 0x30, 0xbc, 0xdf, 0xcc, 0x9d,
    0x63, 0xd9, 0xe4, 0xc3, 0x7b, 0x42, 0xfb, 0x8a, 0xbc, 0x4e, 0x86, 0xfb, 0xec, 0x37, 0x5d, 0x44,
    0x9c, 0xfa, 0xc6, 0x5e, 0x28, 0xe6, 0x13, 0xb6, 0x8a, 0x60, 0x54, 0x94, 0x7b, 0x36, 0xf5, 0x72,
    0xdf, 0xb1, 0x77, 0xf4, 0x13, 0x43, 0xcf, 0xaf, 0xb1, 0x33, 0x34, 0x61, 0x79, 0x5b, 0x92, 0xb5,
    0x7c, 0x2a, 0x05, 0xf1, 0x7c, 0x99, 0x01, 0x1b, 0x98, 0xfd, 0x12, 0x4f, 0x4a, 0x94, 0x6c, 0x3e,
    0x60, 0x26, 0x5f, 0x95, 0xf8, 0xd0, 0x89, 0x24, 0x85, 0x67, 0xc6, 0x1f, 0x27, 0x44, 0xd2, 0xee,
    0xcf, 0x65, 0xed, 0xff, 0x07, 0xc7, 0x46, 0xa1, 0x78, 0x16, 0x0c, 0xed, 0xe9, 0x2d, 0x62, 0xd4,
};
constexpr size_t kMaskStart = 0x18;
constexpr size_t kVersionOffset = 0x14;
constexpr size_t kEncodingKeyOffset = 0x3E;
constexpr size_t kPasswordOffset = 0x42;
constexpr size_t kCreationDateOffset = 0x72;
constexpr size_t kHeaderBytes = kMaskStart + kHeaderMask.size();
constexpr char kJetMagic[] = "\0\1\0\0Standard Jet DB"; // with its closing NUL: 20 bytes
constexpr char kAceMagic[] = "\0\1\0\0Standard ACE DB";
// Versions: 0 Jet 3 (Access 97), 1 Jet 4 (Access 2000 to 2003); ACE 12 (2007)
// is 2, ACE 14 (2010) 3, then 4, 5 and 6 for ACE 15 to 17 (2013 and later),
// the newest that libmdb reads.
constexpr uint8_t kLastJetVersion = 1, kFirstAceVersion = 2, kLastAceVersion = 6;

} // namespace

HeaderVerdict JudgeHeader(std::span<const uint8_t> page)
{
    if (page.size() < kHeaderBytes)
        return HeaderVerdict::NotJet;
    const bool jet = std::memcmp(page.data(), kJetMagic, sizeof kJetMagic) == 0;
    const bool ace = std::memcmp(page.data(), kAceMagic, sizeof kAceMagic) == 0;
    const uint8_t version = page[kVersionOffset];
    if (!(jet && version <= kLastJetVersion) && !(ace && version >= kFirstAceVersion && version <= kLastAceVersion))
        return HeaderVerdict::NotJet;

    std::array<uint8_t, kHeaderBytes> plain{};
    std::memcpy(plain.data(), page.data(), kHeaderBytes);
    for (size_t i = 0; i < kHeaderMask.size(); ++i)
        plain[kMaskStart + i] ^= kHeaderMask[i];

    // ACE encrypts a database that has a password (Office encryption, which
    // libmdb cannot undo); an encrypted one has a non-zero encoding key. Jet 4
    // "encodes" with a key and no password, which libmdb reads.
    if (ace) {
        for (size_t i = 0; i < 4; ++i)
            if (plain[kEncodingKeyOffset + i] != 0)
                return HeaderVerdict::PasswordProtected;
    }

    // The password sits after the mask; Jet 4 and ACE also XOR every 4 bytes
    // of it with the whole days of the creation date. All zeros: no password.
    const size_t length = version == 0 ? 20 : 40;
    std::array<uint8_t, 4> dateMask{};
    if (version >= 1) {
        double created = 0;
        std::memcpy(&created, plain.data() + kCreationDateOffset, sizeof created);
        const double days = std::floor(created);
        const int32_t whole = std::isfinite(days) && days > -2147483648.0 && days < 2147483648.0
                                  ? static_cast<int32_t>(days) : 0;
        std::memcpy(dateMask.data(), &whole, 4);
    }
    for (size_t i = 0; i < length; ++i)
        if ((plain[kPasswordOffset + i] ^ dateMask[i % 4]) != 0)
            return HeaderVerdict::PasswordProtected;
    return HeaderVerdict::Jet;
}

Status CheckDatabaseFile(const std::filesystem::path& file)
{
    // Non-blocking: opening a named pipe would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? errors::FileMissing(file) : errors::CannotOpenFile(file);
    struct stat info {};
    std::array<uint8_t, 4096> page{};
    size_t got = 0;
    bool readFailed = false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        readFailed = !S_ISDIR(info.st_mode);
        ::close(fd);
        return readFailed ? errors::CannotOpenFile(file) : errors::NotAccessDatabase(file);
    }
    while (got < page.size()) {
        const ssize_t n = ::read(fd, page.data() + got, page.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            readFailed = true;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (readFailed)
        return errors::CannotOpenFile(file);
    // Other kinds of file are judged by the reader's source for them; a file
    // that is none of them is named for what its name promised.
    switch (JudgeFormat(std::span(page.data(), got), file)) {
    case FileFormat::Access: break;
    case FileFormat::Unknown:
        return HasAccessExtension(file) ? errors::NotAccessDatabase(file) : errors::UnknownFormat(file);
    default: return {};
    }
    switch (JudgeHeader(std::span(page.data(), got))) {
    case HeaderVerdict::NotJet: return errors::NotAccessDatabase(file);
    case HeaderVerdict::PasswordProtected: return errors::PasswordProtected(file);
    case HeaderVerdict::Jet: break;
    }
    return {};
}

} // namespace quvelin::db
