/*
 * Builds audio clips from three sources: a JSON description, a WAV file, or values passed by code.
 * The two file readers are registered by suffix and throw a ContentError on bad content, while the
 * code factories replace unusable arguments with defaults. Samples are interleaved floats from -1
 * to 1, cut to whole frames. A clip may also have a length and no samples, so playback code can't
 * take the length from the sample count.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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
        // Parsing with exceptions off yields a discarded value on bad text, which lets the fault
        // be reported with the file and clip name.
        Json j = Json::parse(f.bytes.begin(), f.bytes.end(), nullptr, false);
        if (j.is_discarded()) throw ContentError(f.file, object, "", "the text is not valid JSON");
        if (!j.is_object()) throw ContentError(f.file, object, "", "a clip is a JSON object");
        auto clip = Make();
        reflect::ReadContext ctx(f.file, object);
        reflect::ReadScope scope(ctx);
        bool haveLength = false;
        float tone = 0;
        // The file's leaf name stands unless a "name" key replaces it.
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
            } else if (key == "tone") {
                reflect::FieldCodec<float>::Read(value, tone, scope);
                if (!std::isfinite(tone) || tone <= 0) scope.Fail("a tone is a number of hertz above 0");
            } else {
                scope.Fail("unknown key (a clip has name, length, frequency, channels, tone)");
            }
        }
        // Tracked by a flag because 0 is a valid length and can't mean absent.
        if (!haveLength) {
            reflect::ReadScope::Enter at(scope, "length");
            scope.Fail("a clip needs its length");
        }
        // Checked after the loop, since the keys come in any order. At 44100 a tone of 22050 is
        // refused; with no tone the value is 0 and passes.
        if (tone * 2 >= static_cast<float>(clip->frequency_)) {
            reflect::ReadScope::Enter at(scope, "tone");
            scope.Fail("a tone is below half the clip's frequency");
        }
        // Only a tone allocates samples, so a silent clip may have any length. The limit is
        // 67108864 samples, about 760 seconds of stereo at 44100. The product is taken in double
        // so it can't overflow an int.
        if (tone > 0 &&
            static_cast<double>(clip->length_) * clip->frequency_ * clip->channels_ > kMaxGeneratedSamples) {
            reflect::ReadScope::Enter at(scope, "length");
            scope.Fail("the clip is too long to hold in memory");
        }
        clip->set_name(name);
        if (tone > 0) clip->data_ = Tone(tone, clip->length_, clip->frequency_, clip->channels_);
        return clip;
    }

    // A sine at `hertz`, faded in and out over a few milliseconds so that it starts and ends without a click.
    static std::vector<float> Tone(float hertz, float length, int frequency, int channels) {
        const auto frames = static_cast<std::size_t>(static_cast<double>(length) * frequency);
        // The fade lasts 5 ms, or half the clip if that is shorter: 220.5 frames at 44100, but 50
        // for a clip of 100 frames.
        const double fade = std::min(0.005 * frequency, frames / 2.0);
        std::vector<float> out(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < frames; ++i) {
            // Distance in frames to the nearer end, so the first and last frames get an envelope
            // of 0 when there is a fade.
            const double edge = std::min<double>(static_cast<double>(i), static_cast<double>(frames - 1 - i));
            const double envelope = fade > 0 ? std::min(1.0, edge / fade) : 1.0;
            const auto v = static_cast<float>(0.5 * envelope * std::sin(2.0 * kPi * hertz * i / frequency));
            // Every channel gets the same value; in stereo, frame 3 fills slots 6 and 7.
            for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + c] = v;
        }
        return out;
    }
    static constexpr double kPi = 3.14159265358979323846;
    static constexpr double kMaxGeneratedSamples = 64.0 * 1024 * 1024;

    // Samples of a data chunk as -1..1; empty for an encoding not read here.
    static std::vector<float> Decode(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t size,
                                     std::uint16_t format, std::uint16_t bits) {
        std::vector<float> out;
        const std::size_t width = bits / 8;
        // Takes whole bytes only, one to four per sample; 12-bit data, for example, yields no
        // samples.
        if (bits % 8 != 0 || width == 0 || width > 4) return out;
        // In WAV, format 3 is floating point and format 1 is integer PCM.
        const bool isFloat = format == 3 && bits == 32;
        if (format != 1 && !isFloat) return out;
        out.reserve(size / width);
        // Bytes left over after the last whole sample are dropped. The caller must have checked
        // that at + size lies within b.
        for (std::size_t p = at; p + width <= at + size; p += width) {
            if (isFloat) {
                const std::uint32_t u = U32(b, p);
                float f;
                static_assert(sizeof f == sizeof u);
                std::memcpy(&f, &u, sizeof f);
                // NaN and infinity become silence, as clamp would let NaN through.
                out.push_back(std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f);
            } else if (width == 1) {
                out.push_back((static_cast<float>(b[p]) - 128.0f) / 128.0f);  // 8-bit samples are unsigned
            } else {
                // Assembles the little-endian bytes, then moves them to the top of the word so
                // that one divisor serves every width. For 16 bits, bytes 00 80 give 0x8000,
                // shifted by 16 to 0x80000000, which reads as -1.0.
                std::uint32_t u = 0;
                for (std::size_t k = 0; k < width; ++k) u |= static_cast<std::uint32_t>(b[p + k]) << (8 * k);
                const unsigned shift = static_cast<unsigned>(32 - 8 * width);
                const auto v = static_cast<std::int32_t>(u << shift);  // sign from the top byte
                out.push_back(static_cast<float>(v / 2147483648.0));
            }
        }
        return out;
    }

    // Little-endian whatever the host's byte order. It does no bounds check: the caller ensures
    // that four bytes remain at this offset.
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
        std::uint16_t channels = 0, format = 0, bits = 0;
        bool haveFmt = false;
        // Goes on only while a whole chunk header, a four-byte id and a four-byte size, is left.
        while (at + 8 <= b.size()) {
            const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
            const std::uint64_t size = U32(b, at + 4);
            const std::size_t body = at + 8;
            if (id == "fmt ") {
                if (size < 16 || body + 16 > b.size()) throw fail("the format chunk is cut short");
                format = U16(b, body);
                channels = U16(b, body + 2);
                bits = U16(b, body + 14);
                // The extensible form names its encoding in the first two bytes of its sub-format.
                if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = U16(b, body + 24);
                rate = U32(b, body + 4);
                byteRate = U32(b, body + 8);
                haveFmt = true;
            } else if (id == "data") {
                if (!haveFmt) throw fail("the data chunk comes before the format chunk");
                // These values are divisors below: byteRate for the length, channels for the frame
                // trim.
                if (byteRate == 0 || channels == 0 || rate == 0)
                    throw fail("the format chunk gives no byte rate");
                const std::uint64_t available = b.size() - body;
                // Must come before Decode, which trusts the size it is given.
                if (size > available) throw fail("the data chunk is cut short");
                auto clip = Make();
                clip->set_name(object);
                // Taken from byte counts, not decoded samples, so a clip in an encoding that
                // Decode skips still has its length. 176400 bytes at 88200 per second give 2
                // seconds.
                clip->length_ = static_cast<float>(static_cast<double>(size) / byteRate);
                // The cap keeps a huge unsigned rate from turning negative as an int.
                clip->frequency_ = static_cast<int>(std::min<std::uint32_t>(rate, 1u << 30));
                clip->channels_ = channels;
                clip->data_ = Decode(b, body, static_cast<std::size_t>(size), format, bits);
                // Drops an incomplete last frame: 7 stereo samples become 6.
                clip->data_.resize(clip->data_.size() - clip->data_.size() % channels);
                return clip;
            }
            // Chunks are padded to an even size, and the pad byte is not counted in size: a body
            // at 20 with size 15 puts the next header at 36.
            at = body + size + (size & 1);
        }
        throw fail(haveFmt ? "no data chunk" : "no format chunk");
    }
};

namespace {
// Registration happens during static initialisation, as these objects are constructed.
AssetLoaderRegistration kClipJson(AssetLoader::For<AudioClip>(".clip.json", AudioClipReader::FromJson));
AssetLoaderRegistration kClipWav(AssetLoader::For<AudioClip>(".wav", AudioClipReader::FromWav));
}  // namespace

AudioClip::~AudioClip() = default;

// Unusable rates and channel counts fall back to 44100 and mono instead of failing.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency,
                                                  int channels) {
    auto clip = AudioClipReader::Make();
    clip->set_name(std::move(name));
    clip->frequency_ = frequency > 0 ? frequency : 44100;
    clip->channels_ = channels > 0 ? channels : 1;
    // Trimming first makes the frame division below exact: 88200 stereo samples are 44100 frames,
    // 1 second at 44100.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(clip->channels_));
    for (float& v : samples) v = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    clip->length_ =
        static_cast<float>(static_cast<double>(samples.size() / clip->channels_) / clip->frequency_);
    clip->data_ = std::move(samples);
    return clip;
}

// Sets a length but fills in no samples. A negative, NaN or infinite length becomes 0.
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
