/*
 * Builds a level template in two stages. MakeLevelPrefab makes the materials up front and stores a
 * build function; that function later fills a given root with scenery, camera and anchors, and
 * hands the anchor lists to the LevelTemplate it adds there. It holds its own share of the
 * definition, so the caller may drop theirs.
 */
#include "content/LevelPrefab.h"

#include <string>
#include <utility>
#include <vector>

#include "content/LevelTemplate.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace content {
namespace {

// One empty node per position under a new group node; the anchors in order.
std::vector<engine::Ref<engine::GameObject>> MakeAnchors(engine::GameObject& root,
                                                         const char* groupName,
                                                         const char* anchorName,
                                                         const std::vector<engine::Vec3>& at) {
  engine::World& world = root.GetWorld();
  // This reference stays in use while further objects are created, so the code relies on
  // CreateObject leaving earlier objects where they are. An empty position list still makes the
  // group, with no children.
  engine::GameObject& group = world.CreateObject(groupName, &root.GetTransform());
  std::vector<engine::Ref<engine::GameObject>> anchors;
  for (size_t i = 0; i < at.size(); ++i) {
    engine::GameObject& anchor =
        world.CreateObject(anchorName + std::to_string(i), &group.GetTransform());
    anchor.GetTransform().SetLocalPosition(at[i]);
    anchors.emplace_back(anchor);
  }
  return anchors;
}

// The main camera, placed and aimed in the level's space so it moves with the level's root.
void MakeCamera(engine::GameObject& root, const LevelCamera& authored) {
  engine::GameObject& object = root.GetWorld().CreateObject(kLevelCameraName, &root.GetTransform());
  engine::Transform& transform = object.GetTransform();
  transform.SetLocalPosition(authored.position);
  // The difference of the two points is the viewing direction. LevelCamera's defaults give (0,
  // -17, 15.5), down and toward positive z. The points must differ, or there is no direction to
  // turn to.
  transform.SetLocalRotation(engine::LookRotation(authored.lookAt - authored.position));
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetMainTag(true);
  camera.SetFieldOfView(authored.fieldOfView);
}

}  // namespace

engine::Prefab MakeLevelPrefab(std::shared_ptr<const LevelDefinition> definition) {
  // Materials are immutable and shared by every copy, so they are made once here.
  std::vector<engine::SharedMaterial> materials;
  for (const SceneryPiece& piece : definition->scenery) {
    // One material per piece, even when colours repeat, because the build function pairs
    // materials[i] with scenery[i]; skipping a duplicate would shift the colours of the pieces
    // after it.
    materials.push_back(engine::Material::Create(piece.colorName, piece.color));
  }
  engine::Prefab prefab;
  prefab.name = definition->name;
  prefab.build = [definition, materials = std::move(materials)](engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    auto& level = root.AddComponent<LevelTemplate>(definition);
    engine::GameObject& scenery = world.CreateObject("Scenery", &root.GetTransform());
    for (size_t i = 0; i < definition->scenery.size(); ++i) {
      const SceneryPiece& piece = definition->scenery[i];
      engine::GameObject& object = world.CreateObject(piece.name, &scenery.GetTransform());
      engine::Transform& transform = object.GetTransform();
      transform.SetLocalPosition(piece.position);
      transform.SetLocalEulerAngles(piece.rotation);
      transform.SetLocalScale(piece.scale);
      object.AddComponent<engine::MeshRenderer>(piece.mesh, materials[i]);
    }
    MakeCamera(root, definition->camera);
    // The lists belong to this copy's component, so a truck level that appends to them leaves the
    // shared definition as it was.
    level.counterPositions =
        MakeAnchors(root, "CounterPositions", "CounterAnchor", definition->counterPositions);
    level.machinePositions =
        MakeAnchors(root, "MachinePositions", "MachineAnchor", definition->machinePositions);
    level.popularityObjectPositions =
        MakeAnchors(root, "PopularityObjectPositions", "PopularityAnchor",
                    definition->coordinator.popularityObjectPositions);
  };
  return prefab;
}

}  // namespace content
