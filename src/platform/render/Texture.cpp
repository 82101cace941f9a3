/*
 * Loads, creates, caches and saves pictures, and keeps an uploaded copy of each for a renderer.
 * The factories end in FromSurface, which brings the pixels to one format and registers the
 * texture in a set of live objects. Upload makes the renderer's copy on demand, and ForgetRenderer
 * walks the live set to drop the copies of a renderer that is going away. LoadPictures adds a
 * cache that shares unchanged files.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"

namespace platform {
namespace {

// Pictures are kept in the format the software renderer blends fastest from.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// Holds plain pointers without ownership: FromSurface inserts and the destructor erases, so an
// entry never outlives its texture.
std::unordered_set<Texture*>& LiveTextures() {
  static std::unordered_set<Texture*> live;
  return live;
}

// A picture file as it was when it was decoded; a file rewritten since is decoded again.
struct DecodedPicture {
  std::filesystem::file_time_type modified;
  std::uintmax_t size = 0;
  // This reference keeps the picture in memory even when nobody shows it, until the entry is
  // replaced or erased.
  std::shared_ptr<Texture> picture;
};

std::unordered_map<std::string, DecodedPicture>& DecodedPictures() {
  // The live set is made first so that it outlives the pictures kept here at exit.
  LiveTextures();
  static std::unordered_map<std::string, DecodedPicture> decoded;
  return decoded;
}

void EnsureImageLibrary() {
  static bool isInitialised = false;
  if (!isInitialised) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    isInitialised = true;
  }
}

}  // namespace

Texture::~Texture() {
  DropUpload();
  LiveTextures().erase(this);
  if (pixels != nullptr) {
    SDL_FreeSurface(pixels);
  }
}

// Owns the surface from the call on: it is either kept by the texture or freed here, also when
// conversion fails, so callers must not free it.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& what) {
  if (surface == nullptr) {
    return nullptr;
  }
  SDL_Surface* converted = surface;
  if (surface->format->format != kFormat) {
    // IMG_Load gives the file's own format (indexed, RGB24, ABGR...): convert once here.
    converted = SDL_ConvertSurfaceFormat(surface, kFormat, 0);
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
      Log::Error("picture '" + what + "' could not be converted: " + SDL_GetError());
      return nullptr;
    }
  }
  // The constructor is private, which rules out std::make_shared.
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->pixels = converted;
  texture->pixelWidth = converted->w;
  texture->pixelHeight = converted->h;
  texture->textureName = what;
  LiveTextures().insert(texture.get());
  return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
  EnsureImageLibrary();
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    Log::Error("picture '" + path + "' could not be loaded: " + IMG_GetError());
    return nullptr;
  }
  return FromSurface(surface, path);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             const std::string& what) {
  // The sign checks come first, so the casts to size_t never see a negative number. The byte count
  // must match exactly: 2x2 pixels need 16 bytes.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("picture '" + what + "': " + std::to_string(rgba.size()) + " bytes do not make " +
               std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
  if (surface == nullptr) {
    Log::Error("picture '" + what + "' could not be made: " + SDL_GetError());
    return nullptr;
  }
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, which may be larger than width * 4.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      // Reorders RGBA bytes into one ARGB value: 11 22 33 FF becomes 0xFF112233.
      row[x] = (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | Uint32{p[2]};
    }
  }
  return FromSurface(surface, what);
}

// Takes a picture from the cache only when path, modification time and size all match, and
// otherwise decodes the file. Failed files are skipped, so the result can be shorter than the
// folder's list.
std::vector<std::shared_ptr<Texture>> Texture::LoadPictures(const std::string& folder) {
  std::vector<std::shared_ptr<Texture>> pictures;
  for (const std::string& file : Resources::ListFiles(folder, {".png", ".jpg", ".jpeg", ".bmp"})) {
    std::string path = Resources::AssetPath(file);
    if (path.empty()) {
      continue;
    }
    std::error_code error;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) {
      // Not statable (gone since it was listed): no cache entry, FromFile says what is wrong.
      if (auto picture = FromFile(path)) {
        pictures.push_back(std::move(picture));
      }
      continue;
    }
    auto& decoded = DecodedPictures();
    auto found = decoded.find(path);
    if (found != decoded.end() && found->second.modified == modified && found->second.size == size) {
      // Hands out the same object, so a change to its pixels shows for every holder.
      pictures.push_back(found->second.picture);
      continue;
    }
    std::shared_ptr<Texture> picture = FromFile(path);
    if (picture) {
      decoded[path] = DecodedPicture{modified, size, picture};
      pictures.push_back(std::move(picture));
    } else {
      // The file changed and no longer decodes, so its former picture must not stay in the cache.
      decoded.erase(path);
    }
  }
  return pictures;
}

std::uint32_t Texture::PixelRgba(int x, int y) const {
  if (pixels == nullptr || x < 0 || y < 0 || x >= pixelWidth || y >= pixelHeight) {
    return 0;
  }
  Uint32 argb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch)[x];
  // Rotates alpha from the top byte to the bottom: 0xFF112233 becomes 0x112233FF.
  return (argb << 8) | (argb >> 24);
}

bool Texture::SavePng(const std::string& path) const {
  EnsureImageLibrary();
  if (pixels == nullptr || IMG_SavePNG(pixels, path.c_str()) != 0) {
    Log::Error("picture could not be written to '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

// Keeps one copy for one renderer at a time; asking with another renderer replaces it. Returns
// nullptr when there are no pixels, no renderer or SDL cannot create the texture. The texture
// keeps ownership of the result.
SDL_Texture* Texture::Upload(SDL_Renderer* renderer) {
  if (pixels == nullptr || renderer == nullptr) {
    return nullptr;
  }
  if (uploaded != nullptr && uploadedFor == renderer && !isUploadStale) {
    return uploaded;
  }
  if (uploaded != nullptr && uploadedFor == renderer && isUploadStale) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(uploaded, nullptr, nullptr, &w, &h);
    // Overwrites the existing copy when the size still fits, which saves creating a new one. If
    // the update fails, the code below rebuilds it.
    if (w == pixelWidth && h == pixelHeight &&
        SDL_UpdateTexture(uploaded, nullptr, pixels->pixels, pixels->pitch) == 0) {
      isUploadStale = false;
      return uploaded;
    }
  }
  DropUpload();
  uploaded = SDL_CreateTextureFromSurface(renderer, pixels);
  if (uploaded == nullptr) {
    Log::Error("picture '" + textureName + "' could not be uploaded: " + SDL_GetError());
    return nullptr;
  }
  // Makes the picture's alpha count when it is drawn.
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  uploadedFor = renderer;
  isUploadStale = false;
  return uploaded;
}

// Clears both pointers, so a second call does nothing and the next Upload starts afresh.
void Texture::DropUpload() {
  if (uploaded != nullptr) {
    SDL_DestroyTexture(uploaded);
  }
  uploaded = nullptr;
  uploadedFor = nullptr;
}

// Must run before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// these pointers dangling. The pixels stay, so another renderer can upload them again.
void Texture::ForgetRenderer(SDL_Renderer* renderer) {
  for (Texture* texture : LiveTextures()) {
    if (texture->uploadedFor == renderer) {
      texture->DropUpload();
    }
  }
}

}  // namespace platform
