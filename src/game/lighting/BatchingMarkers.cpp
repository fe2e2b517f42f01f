/*
 * Registers the marker components and describes the fields of the four that carry data; the others
 * are bare marks. The one with behaviour of its own is DisableSRPBatcher, which touches its
 * renderer's property block as it wakes.
 */
#include "game/lighting/BatchingMarkers.h"

#include "engine/render/MeshRenderer.h"

namespace vessen::inline game {

VESSEN_REGISTER(PrefabLodBaker);
VESSEN_REGISTER(SceneLodBaker);
VESSEN_REGISTER(LodIgnore);
VESSEN_REGISTER(GeneratedLOD);
VESSEN_REGISTER(MeshBatchChildren);
VESSEN_REGISTER(MeshBatch);
VESSEN_REGISTER(MeshWasBatched);
VESSEN_REGISTER(DisableSRPBatcher);

void GeneratedLOD::Describe(TypeInfo<GeneratedLOD>& type) {
    type.Field("LodLevel", &GeneratedLOD::LodLevel);
}

void MeshBatchChildren::Describe(TypeInfo<MeshBatchChildren>& type) {
    type.Field("AllowBatchingLightProbeLitObjects", &MeshBatchChildren::AllowBatchingLightProbeLitObjects);
}

void MeshBatch::Describe(TypeInfo<MeshBatch>& type) {
    type.Field("Sources", &MeshBatch::Sources);
}

void MeshWasBatched::Describe(TypeInfo<MeshWasBatched>& type) {
    type.Field("Batches", &MeshWasBatched::Batches);
}

// Needs a MeshRenderer on the same object, since the lookup is used unchecked.
void DisableSRPBatcher::Awake() {
    // Asking for the block makes one, and a renderer with a block is not merged.
    GetComponent<MeshRenderer>()->Properties();
}

}
