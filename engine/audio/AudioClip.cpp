#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>

#include "engine/content/AssetTypes.h"
#include "engine/content/Content.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

using reflect::ContentError;
using reflect::Json;

struct AudioClipReader {
    static std::shared_ptr<AudioClip> Make() { return std::shared_ptr<AudioClip>(new AudioClip()); }

    static std::shared_ptr<AudioClip> FromJson(const AssetFile& f) {
        const std::string object = Content::LeafName(f.path);
        Json j = Json::parse(f.bytes.begin(), f.bytes.end(), nullptr, false);
        if (j.is_discarded()) throw ContentError(f.file, object, "", "the text is not valid JSON");
        if (!j.is_object()) throw ContentError(f.file, object, "", "a clip is a JSON object");
        auto clip = Make();
        reflect::ReadContext ctx(f.file, object);
        reflect::ReadScope scope(ctx);
        bool haveLength = false;
        std::string name = object;
        for (const auto& [key, value] : j.items()) {
            reflect::ReadScope::Enter at(scope, key);
            if (key == "name") {
                reflect::FieldCodec<std::string>::Read(value, name, scope);
            } else if (key == "length") {
                reflect::FieldCodec<float>::Read(value, clip->length_, scope);
                if (!std::isfinite(clip->length_) || clip->length_ < 0)
                    scope.Fail("a length is a number of seconds, 0 or more");
                haveLength = true;
            } else if (key == "frequency") {
                reflect::FieldCodec<int>::Read(value, clip->frequency_, scope);
                if (clip->frequency_ <= 0) scope.Fail("a frequency is above 0");
            } else if (key == "channels") {
                reflect::FieldCodec<int>::Read(value, clip->channels_, scope);
                if (clip->channels_ <= 0) scope.Fail("a clip has at least one channel");
            } else {
                scope.Fail("unknown key (a clip has name, length, frequency, channels)");
            }
        }
        if (!haveLength) {
            reflect::ReadScope::Enter at(scope, "length");
            scope.Fail("a clip needs its length");
        }
        clip->set_name(name);
        return clip;
    }

    static std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
        return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
               static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    }
    static std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
        return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
    }

    // RIFF/WAVE: the "fmt " chunk gives the rate, the "data" chunk's size the length. Every offset is
    // checked against the file, so a truncated or lying header is an error, not a read past the end.
    static std::shared_ptr<AudioClip> FromWav(const AssetFile& f) {
        const std::string object = Content::LeafName(f.path);
        const auto& b = f.bytes;
        auto fail = [&](const std::string& why) {
            return ContentError(f.file, object, "", "not a readable WAV file: " + why);
        };
        if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
            std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
            throw fail("no RIFF/WAVE header");
        std::size_t at = 12;
        std::uint32_t byteRate = 0, rate = 0;
        std::uint16_t channels = 0;
        bool haveFmt = false;
        while (at + 8 <= b.size()) {
            const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
            const std::uint64_t size = U32(b, at + 4);
            const std::size_t body = at + 8;
            if (id == "fmt ") {
                if (size < 16 || body + 16 > b.size()) throw fail("the format chunk is cut short");
                channels = U16(b, body + 2);
                rate = U32(b, body + 4);
                byteRate = U32(b, body + 8);
                haveFmt = true;
            } else if (id == "data") {
                if (!haveFmt) throw fail("the data chunk comes before the format chunk");
                if (byteRate == 0 || channels == 0 || rate == 0)
                    throw fail("the format chunk gives no byte rate");
                const std::uint64_t available = b.size() - body;
                if (size > available) throw fail("the data chunk is cut short");
                auto clip = Make();
                clip->set_name(object);
                clip->length_ = static_cast<float>(static_cast<double>(size) / byteRate);
                clip->frequency_ = static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30));
                clip->channels_ = channels;
                return clip;
            }
            at = body + size + (size & 1);
        }
        throw fail(haveFmt ? "no data chunk" : "no format chunk");
    }
};

namespace {
AssetLoaderRegistration kClipJson(AssetLoader::For<AudioClip>(".clip.json", AudioClipReader::FromJson));
AssetLoaderRegistration kClipWav(AssetLoader::For<AudioClip>(".wav", AudioClipReader::FromWav));
}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                             int channels) {
    auto clip = AudioClipReader::Make();
    clip->set_name(std::move(name));
    clip->length_ = std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f;
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    return clip;
}

}  // namespace engine
