/*
 * Turns addresses into decoded assets, reading bytes from the sources in the order they were
 * added. An asynchronous load is posted by Start, carried out by Run and decoded by the function
 * registered for its type. Successful results are shared through a cache keyed by type and
 * address, with a count of holders that Run raises and ReleaseState lowers. LoadSpritesNow goes
 * round that cache and decodes a batch before it returns, on several threads where it can.
 */
#include "engine/content/ContentLoader.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/JsonFieldReader.h"
#include "engine/core/ParallelFor.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// The sidecar of a picture holds its import settings and authored physics outline:
// "a/b.png" → "a/b.sprite.json".
std::string SidecarAddress(const std::string& address) {
    auto dot = address.rfind('.');
    // An address without a dot keeps its whole text: "hero" gives "hero.sprite.json".
    return (dot == std::string::npos ? address : address.substr(0, dot)) + ".sprite.json";
}

// Two numbers [x, y]; false when the value is anything else.
bool ReadPoint(const nlohmann::json& json, Vec2& out) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
        return false;
    }
    out = {json[0].get<float>(), json[1].get<float>()};
    // A JSON number beyond the range of a float, such as 1e300, becomes infinite here and is
    // refused.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// The sidecar's settings; a sidecar with a member of the wrong type is refused whole (logged)
// and the picture keeps the default settings.
void ReadSpriteSettings(const nlohmann::json& json, const std::string& sidecar,
                        float& pixelsPerUnit, Vec2& pivot, std::vector<std::vector<Vec2>>& shapes) {
    JsonFieldReader fields(json, "Content: sprite settings " + sidecar);
    // Values are read into copies and handed over only after Accept, so a bad outline at the end
    // cannot leave a new pivot or scale behind.
    float readUnits = pixelsPerUnit;
    Vec2 readPivot = pivot;
    std::vector<std::vector<Vec2>> readShapes;
    fields.Read("pixelsPerUnit", readUnits);
    // Written as a negated "greater than" so that NaN fails along with zero and negative values.
    if (fields.Ok() && !(readUnits > 0.0f && std::isfinite(readUnits))) {
        fields.Refuse("\"pixelsPerUnit\" is not a positive number");
    }
    if (const nlohmann::json* value = fields.Array("pivot");
        value && !ReadPoint(*value, readPivot)) {
        fields.Refuse("\"pivot\" is not two numbers");
    }
    if (const nlohmann::json* list = fields.Array("physicsShape")) {
        for (const auto& shape : *list) {
            if (!shape.is_array()) {
                fields.Refuse("\"physicsShape\" holds a shape that is not an array");
                break;
            }
            std::vector<Vec2> points;
            for (const auto& point : shape) {
                Vec2 read;
                if (!ReadPoint(point, read)) {
                    fields.Refuse("\"physicsShape\" holds a point that is not two numbers");
                    // Leaves only the inner loop, so the shortened shape is still added below.
                    // That does no harm: after Refuse, the whole of readShapes is discarded.
                    break;
                }
                points.push_back(read);
            }
            readShapes.push_back(std::move(points));
        }
    }
    if (fields.Accept()) {
        pixelsPerUnit = readUnits;
        pivot = readPivot;
        shapes = std::move(readShapes);
    }
}

// The sprite over a decoded picture, with the settings of its sidecar.
std::shared_ptr<Sprite> MakeSprite(const std::string& address, std::shared_ptr<Texture> texture,
                                   const ContentLoader& loader) {
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<std::vector<Vec2>> shapes;
    // A picture without a sidecar is normal and takes the defaults silently. A sidecar that is not
    // a JSON object is logged, and the sprite is still made.
    if (auto meta = loader.ReadBytes(SidecarAddress(address))) {
        nlohmann::json json = nlohmann::json::parse(meta->begin(), meta->end(), nullptr, false);
        if (json.is_object()) {
            ReadSpriteSettings(json, SidecarAddress(address), pixelsPerUnit, pivot, shapes);
        } else {
            Log::WarningF("Content: unreadable sprite settings {}", SidecarAddress(address));
        }
    }
    auto sprite = Sprite::Create(std::move(texture), pixelsPerUnit, pivot);
    sprite->SetName(address);
    sprite->OverridePhysicsShape(std::move(shapes));
    return sprite;
}

// Content pictures are PNGs, decoded under the picture size bound (PictureLimits.h);
// bytes of any other kind are refused without being handed to a decoder. Safe on any thread.
std::shared_ptr<Texture> DecodeContentPicture(const std::string& address,
                                              const std::vector<std::uint8_t>& bytes,
                                              std::string& error) {
    if (!Texture::CanDecodeOnAnyThread(bytes)) {
        error = "not a picture: " + address;
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::LoadFromMemory(bytes, address);
    if (!texture) {
        error = "not a picture: " + address;
    }
    return texture;
}

std::shared_ptr<Sprite> DecodeSprite(const std::string& address,
                                     const std::vector<std::uint8_t>& bytes, ContentLoader& loader,
                                     std::string& error) {
    std::shared_ptr<Texture> texture = DecodeContentPicture(address, bytes, error);
    if (!texture) {
        return nullptr;
    }
    return MakeSprite(address, std::move(texture), loader);
}

}  // namespace

ContentLoader::ContentLoader(MainThreadDispatcher& dispatcher) : dispatcher_(dispatcher) {
    RegisterBuiltInDecoders();
}

void ContentLoader::RegisterBuiltInDecoders() {
    RegisterDecoder<TextAsset>([](const std::string&, const std::vector<std::uint8_t>& bytes,
                                  ContentLoader&, std::string&) {
        // The bytes are copied as they are, with no check of their encoding; an empty file gives
        // an asset with empty text, not a failure.
        return std::make_shared<TextAsset>(TextAsset{std::string(bytes.begin(), bytes.end())});
    });
    RegisterDecoder<Texture>(
        [](const std::string& address, const std::vector<std::uint8_t>& bytes, ContentLoader&,
           std::string& error) { return DecodeContentPicture(address, bytes, error); });
    RegisterDecoder<Sprite>(DecodeSprite);
}

void ContentLoader::AddSource(std::shared_ptr<IContentSource> source) {
    // The lookups call each source without testing it, so a null one must not get into the list.
    if (source) {
        sources_.push_back(std::move(source));
    }
}

// The result has one entry per address, in the same order, with null where a picture failed.
// `error` keeps the first failure only, and only if it was empty on entry. Nothing is cached or
// counted, so these sprites need no release and a repeated address is decoded twice.
std::vector<std::shared_ptr<Sprite>> ContentLoader::LoadSpritesNow(
    const std::vector<std::string>& addresses, std::string& error) {
    const std::size_t count = addresses.size();
    std::vector<std::optional<std::vector<std::uint8_t>>> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = ReadBytes(addresses[i]);
    }
    // Sources are read here, on the calling thread; only the decoding is shared out.
    std::vector<std::shared_ptr<Texture>> textures(count);
    std::vector<std::string> decodeErrors(count);
    // Each index writes only its own slots in textures and decodeErrors, so the workers need no
    // lock. Making the sprite is left to the loop below because it reads the sidecar from the
    // sources.
    ParallelFor(count, [&](std::size_t i) {
        if (bytes[i]) {
            textures[i] = DecodeContentPicture(addresses[i], *bytes[i], decodeErrors[i]);
        }
    });
    std::vector<std::shared_ptr<Sprite>> sprites(count);
    auto fail = [&error](std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& address = addresses[i];
        // An unsafe address has no bytes either, since ReadBytes refuses it; testing it first
        // gives the more exact message.
        if (!IsSafeContentAddress(address)) {
            fail("invalid address: " + address);
            continue;
        }
        if (!bytes[i]) {
            fail("no content at " + address);
            continue;
        }
        if (!textures[i]) {
            fail(decodeErrors[i]);
            continue;
        }
        sprites[i] = MakeSprite(address, std::move(textures[i]), *this);
    }
    return sprites;
}

std::optional<std::vector<std::uint8_t>> ContentLoader::ReadBytes(
    const std::string& address) const {
    if (!IsSafeContentAddress(address)) {
        return std::nullopt;
    }
    for (const auto& source : sources_) {
        if (source->Contains(address)) {
            // The first source that contains the address decides. If its read fails, later sources
            // are not tried.
            return source->Read(address);
        }
    }
    return std::nullopt;
}

bool ContentLoader::Exists(const std::string& address) const {
    if (!IsSafeContentAddress(address)) {
        return false;
    }
    for (const auto& source : sources_) {
        if (source->Contains(address)) {
            return true;
        }
    }
    return false;
}

bool ContentLoader::IsLoaded(const std::string& address) const {
    // The cache key starts with the type, and one address may be held as both a Texture and a
    // Sprite, so every entry has to be compared by address alone.
    for (const auto& [key, entry] : cache_) {
        if (key.second == address) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<AsyncOperationState> ContentLoader::Start(std::type_index type,
                                                          const std::string& address) {
    auto state = std::make_shared<AsyncOperationState>();
    state->address = address;
    ++startedLoads_;
    // The posted task may run after the loader is destroyed. It therefore holds a weak pointer and
    // tests it before touching `this`; the operation still finishes, as failed, so its callbacks
    // run.
    std::weak_ptr<int> alive = alive_;
    dispatcher_.Post([this, alive, state, type] {
        if (alive.expired()) {
            state->Finish(nullptr, AsyncOperationStatus::Failed, "content loader is gone");
            return;
        }
        Run(state, type);
    });
    return state;
}

void ContentLoader::Run(const std::shared_ptr<AsyncOperationState>& state, std::type_index type) {
    // Released while waiting in the queue: the callbacks still run, but no holder is counted,
    // which fits ReleaseState leaving the count alone for an operation that has not succeeded.
    if (state->released) {
        state->Finish(nullptr, AsyncOperationStatus::Failed, "released before it finished");
        return;
    }
    const std::string& address = state->address;
    Key key{type, address};
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        // Counted before Finish, because a callback may release the handle at once. Counting
        // afterwards could let that release erase the entry while it is still in use here.
        ++cached->second.holders;
        state->Finish(cached->second.asset, AsyncOperationStatus::Succeeded, {});
        return;
    }
    std::string error;
    std::shared_ptr<void> asset = Decode(type, address, error);
    if (!asset) {
        Log::ErrorF("Content: load failed: {}", error);
        state->Finish(nullptr, AsyncOperationStatus::Failed, error);
        return;
    }
    // The first load is the first holder, and the entry must exist before Finish runs callbacks
    // that may release it. Two loads of one address bring holders to 2, so it takes two releases
    // to drop the entry. Failures are not stored, so a later load tries again.
    cache_[key] = Entry{asset, 1};
    state->Finish(asset, AsyncOperationStatus::Succeeded, {});
}

std::shared_ptr<void> ContentLoader::Decode(std::type_index type, const std::string& address,
                                            std::string& error) {
    std::shared_ptr<void> asset;
    auto decoder = decoders_.find(type);
    if (decoder == decoders_.end()) {
        error = "no decoder for the asset type of " + address;
    } else if (!IsSafeContentAddress(address)) {
        error = "invalid address: " + address;
    } else if (auto bytes = ReadBytes(address)) {
        asset = decoder->second(address, *bytes, *this, error);
        // A decoder may return null without giving a reason; this makes sure a failure carries a
        // text.
        if (!asset && error.empty()) {
            error = "cannot decode " + address;
        }
    } else {
        error = "no content at " + address;
    }
    return asset;
}

void ContentLoader::ReleaseState(const std::shared_ptr<AsyncOperationState>& state,
                                 std::type_index type) {
    if (!state || state->released) {
        Log::Error("Content: release of an invalid handle");
        return;
    }
    // Set before the status test, so that a load still in the queue is cancelled when Run sees the
    // flag. A second release stops at the check above and cannot lower the count twice.
    state->released = true;
    if (state->status != AsyncOperationStatus::Succeeded) {
        return;
    }
    auto entry = cache_.find(Key{type, state->address});
    if (entry != cache_.end() && --entry->second.holders <= 0) {
        // Drops the cache's own reference only; the asset lives on while other shared pointers
        // hold it, though the next load decodes it afresh.
        cache_.erase(entry);
    }
}

}  // namespace eng
