// Particle records on hostile values, as the game's records and the
// property-list dictionaries reach the engine's particle definition: never
// a crash (nor undefined behaviour: the asan preset traps it), and an
// accepted definition runs a few seconds of emission within its cap.
//
// Text that starts with '<' is read as a property list. Anything else is a
// mode byte and then the record's fields in order (4 bytes each, integers
// and floats as the record holds them), turned into the dictionary as the
// game turns its own records.
#include <algorithm>  // min
#include <cstddef>    // offsetof
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/ParticleEmitter.h"
#include "engine/storage/PropertyList.h"
#include "util/ParticleData.h"

namespace {

void run(const engine::ValueMap& record) {
    engine::ParticleDefinition definition;
    if (!engine::ParticleDefinition::fromValueMap(record, definition)) return;
    engine::ParticleEmitter emitter;
    emitter.setDefinition(definition);
    for (int frame = 0; frame < 120; ++frame) {
        emitter.update(1.f / 30.f);
        if (emitter.getParticles().size() > size_t(definition.maxParticles)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size > 0 && data[0] == '<') {
        engine::ValueMap record;
        if (engine::readPropertyList(std::string(reinterpret_cast<const char*>(data), size), record)) run(record);
        return 0;
    }
    SParticleData fields = CParticleData::GetParticleData(PAR_FIREWORK_BURST);
    const size_t fieldBytes = offsetof(SParticleData, pszTextureFileName);
    if (size > 1) std::memcpy(&fields, data + 1, std::min(size - 1, fieldBytes));
    run(CParticleData::ToValueMap(fields));
    return 0;
}
