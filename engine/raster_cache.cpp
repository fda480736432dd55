#include "engine/raster_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr char magic[8] = {'x', 'l', 'r', 'a', 's', 't', 'e', 'r'};
constexpr uint32_t format_version = 2;  // 2: the pixels' checksum in four lanes

// Written to disk as it lies in memory, so field order and sizes are the file format: 8 + 6×4 +
// 3×8 = 56 bytes.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t rasteriser;  // the SDL_image that drew the pixels: another one may draw them otherwise
    uint32_t w, h;
    uint32_t pixel_format;
    // Puts the 64-bit fields at offset 32, a multiple of 8, so the struct has no implicit padding
    // whose bytes would be undefined on disk.
    uint32_t unused;
    uint64_t source_hash;
    uint64_t source_size;
    uint64_t pixel_sum;
};

// Packs the version into one number for comparison: 1.2.3 becomes 10203.
uint32_t rasteriser_version() {
    const SDL_version* v = IMG_Linked_Version();
    return static_cast<uint32_t>(v->major) * 10000 + static_cast<uint32_t>(v->minor) * 100 + v->patch;
}

// A fast 64-bit hash, eight bytes a step: enough to tell a torn or foreign file from ours.
uint64_t hash(const void* data, size_t n, uint64_t seed = 0x9e3779b97f4a7c15ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Mixing in the length makes inputs that differ only in trailing zero bytes start from
    // different states.
    uint64_t h = seed ^ (n * 0xff51afd7ed558ccdull);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        // memcpy because the data may not be aligned for a 64-bit read. With 20 bytes, two such
        // steps take 16 and the loop below takes the last 4 singly.
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h ^ (h >> 32);
}

// The pixels' checksum: the same steps in four independent lanes, so that a full-window image is
// summed in a fraction of the time its read takes.
uint64_t pixel_hash(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t lane[4] = {1, 2, 3, 4};
    for (auto& h : lane) h = (h * 0x9e3779b97f4a7c15ull) ^ (n * 0xff51afd7ed558ccdull);
    size_t i = 0;
    for (; i + 32 <= n; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * 0x100000001b3ull;
            lane[k] ^= lane[k] >> 29;
        }
    return hash(p + i, n - i, lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3));
}

// End of file before n bytes counts as failure, so true means the buffer is completely filled.
bool read_all(int fd, void* data, size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// write may take only part of the data, so this goes on from where it stopped until all n bytes
// are out.
bool write_all(int fd, const void* data, size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        p += put;
        n -= static_cast<size_t>(put);
    }
    return true;
}

bool worth_keeping(int w, int h) {
    // The product is taken in 64 bits so it cannot overflow. 256×256 just passes, 255×257 is one
    // pixel short. The side limit caps the pixel data at 16384 × 16384 × 4 bytes, 1 GiB.
    return w > 0 && h > 0 && static_cast<int64_t>(w) * h >= RasterCache::min_pixels && w <= 16384 &&
           h <= 16384;
}
}  // namespace

RasterCache::RasterCache(fs::path dir, size_t budget_bytes) : dir_(std::move(dir)), budget_(budget_bytes) {}

// The size is part of the name, so one source drawn at two sizes has two files. load() and store()
// must both get the name here.
fs::path RasterCache::file_for(std::string_view source, int w, int h) const {
    return dir_ / fmt::format("{:016x}-{}x{}.px", hash(source.data(), source.size()), w, h);
}

SDL_Surface* RasterCache::load(std::string_view source, int w, int h) const {
    SDL_Surface* out = nullptr;
    const bool ok = load_into(source, w, h, [&](uint32_t format) -> void* {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        return out && out->pitch == w * 4 ? out->pixels : nullptr;
    });
    if (!ok && out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
}

bool RasterCache::load_into(std::string_view source, int w, int h, const Target& into) const {
    if (!worth_keeping(w, h)) return false;
    const fs::path file = file_for(source, w, h);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    struct stat st {};
    Header head{};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<size_t>(st.st_size) == sizeof(Header) + bytes && read_all(fd, &head, sizeof head) &&
              std::memcmp(head.magic, magic, sizeof magic) == 0 && head.version == format_version &&
              head.rasteriser == rasteriser_version() && head.w == static_cast<uint32_t>(w) &&
              head.h == static_cast<uint32_t>(h) &&
              SDL_PIXELTYPE(head.pixel_format) == SDL_PIXELTYPE_PACKED32 &&
              head.source_size == source.size() && head.source_hash == hash(source.data(), source.size());
    void* pixels = ok ? into(head.pixel_format) : nullptr;
    ok = pixels && read_all(fd, pixels, bytes) && head.pixel_sum == pixel_hash(pixels, bytes);
    // Drawn now: the last to go when the folder is trimmed.
    if (ok) ::futimens(fd, nullptr);
    ::close(fd);
    return ok;
}

void RasterCache::store(std::string_view source, SDL_Surface* pixels) const {
    // Rows without padding (as 32-bit surfaces are made) are written as they lie: no copy of the pixels.
    if (!pixels || !worth_keeping(pixels->w, pixels->h) || pixels->format->BytesPerPixel != 4 ||
        SDL_PIXELTYPE(pixels->format->format) != SDL_PIXELTYPE_PACKED32 || SDL_MUSTLOCK(pixels) ||
        pixels->pitch != pixels->w * 4)
        return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) return;
    const int w = pixels->w, h = pixels->h;
    const std::string_view px(static_cast<const char*>(pixels->pixels),
                              static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    Header head{};
    std::memcpy(head.magic, magic, sizeof magic);
    head.version = format_version;
    head.rasteriser = rasteriser_version();
    head.w = static_cast<uint32_t>(w);
    head.h = static_cast<uint32_t>(h);
    head.pixel_format = pixels->format->format;
    head.source_hash = hash(source.data(), source.size());
    head.source_size = source.size();
    head.pixel_sum = pixel_hash(px.data(), px.size());
    // Written whole under another name, then renamed: a reader never sees half a file. Not synced:
    // a file lost or torn in a crash fails its check and is drawn again.
    const fs::path file = file_for(source, w, h);
    fs::path tmp = file;
    tmp += fmt::format(".tmp{}", ::getpid());
    // Always a new file: whatever is at its name (a crashed write's rest, or a link planted there to
    // have its target overwritten) is removed, never opened or followed.
    if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return;
    const bool written = write_all(fd, &head, sizeof head) && write_all(fd, px.data(), px.size());
    if (::close(fd) != 0 || !written || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return;
    }
    trim();
}

// Removes the least recently used files until the total fits. With a budget of 32 MiB and files of
// 20, 10 and 8 MiB from oldest to newest, the total of 38 drops to 18 after the first removal and
// the rest stay.
void RasterCache::trim() const {
    struct Kept {
        fs::file_time_type drawn;
        uintmax_t size;
        fs::path file;
    };
    std::vector<Kept> kept;
    uintmax_t total = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop does not run and nothing is removed.
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code one;
        if (!it->is_regular_file(one)) continue;
        // What a run that stopped mid-write left (one copy runs per data dir, so none is being written).
        if (p.filename().string().find(".px.tmp") != std::string::npos) {
            fs::remove(p, one);
            continue;
        }
        // Other files in the folder are neither counted nor deleted.
        if (p.extension() != ".px") continue;
        Kept k{it->last_write_time(one), it->file_size(one), p};
        if (one) continue;
        total += k.size;
        kept.push_back(std::move(k));
    }
    if (total <= budget_) return;
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.drawn < b.drawn; });
    for (const Kept& k : kept) {
        if (total <= budget_) break;
        std::error_code one;
        // The total falls only when a file has really gone; one that cannot be removed is passed
        // over for the next oldest.
        if (fs::remove(k.file, one)) total -= k.size;
    }
}

}  // namespace engine
