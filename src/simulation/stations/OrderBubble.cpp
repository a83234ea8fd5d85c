#include "simulation/stations/OrderBubble.h"

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "simulation/products/Product.h"

namespace simulation {

void OrderBubble::SetImage(const engine::Sprite& sprite) {
  engine::GameObject* picture = image.Get();
  if (picture == nullptr) return;
  if (auto* renderer = picture->GetComponent<engine::MeshRenderer>())
    renderer->SetTint(sprite.color);
}

void OrderBubble::SetModel(const engine::Prefab& productPrefab) {
  engine::World& world = GetWorld();
  if (engine::GameObject* old = modelCopy.Get(); old != nullptr && !old->IsBeingDestroyed()) {
    world.Destroy(old);
  }
  modelCopy.Reset();
  engine::GameObject* holder = modelHolder.Get();
  if (holder == nullptr || !productPrefab.build) return;
  engine::GameObject* copy = world.Instantiate(productPrefab, &holder->GetTransform());
  if (copy == nullptr) return;
  // Only a picture: nothing may find it as a product that can be carried or served.
  if (auto* product = copy->GetComponent<Product>()) world.Destroy(product);
  modelCopy = copy;
}

void OrderBubble::Show() {
  if (engine::GameObject* object = canvas.Get()) object->SetActive(true);
  turning = true;
}

void OrderBubble::Hide() {
  if (engine::GameObject* object = canvas.Get()) object->SetActive(false);
  turning = false;
}

bool OrderBubble::IsShown() const {
  const engine::GameObject* object = canvas.Get();
  return object != nullptr && object->ActiveInHierarchy();
}

void OrderBubble::LateUpdate() {
  // Turned as a whole, so the picture and the model stay in front of the bubble as seen.
  if (!turning) return;
  engine::GameObject* object = canvas.Get();
  if (object == nullptr || !object->ActiveInHierarchy()) {
    turning = false;
    return;
  }
  if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
    object->GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
}

}  // namespace simulation
