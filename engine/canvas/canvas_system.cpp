#include "engine/canvas/canvas_system.h"

#include <algorithm>

#include "engine/canvas/fade_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/finger_selectable.h"
#include "engine/input/fingers.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

template <class I, class Fn>
void ForEachHandler(GameObject* object, Fn&& fn) {
  if (!object) return;
  // By index: a handler may add components.
  for (size_t i = 0; i < object->Components().size(); ++i) {
    Component* c = object->Components()[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<I*>(c)) fn(*h);
  }
}

template <class I>
bool HasHandler(const GameObject* object) {
  for (const auto& c : object->Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
  return false;
}

bool IsPressTarget(const GameObject* o) {
  if (HasHandler<PressHandler>(o) || HasHandler<ClickHandler>(o)) return true;
  const auto* s = o->GetComponent<FingerSelectable>();
  return s && s->IsActiveAndEnabled();
}

template <class Pred>
GameObject* FindUp(GameObject* from, Pred&& pred) {
  for (GameObject* o = from; o; o = o->Parent())
    if (pred(o)) return o;
  return nullptr;
}

// Depth first in hierarchy order: parents draw before (behind) their children.
// The world matrix is carried down, so each element costs one matrix product.
template <class Emit>
void Visit(GameObject* o, const Mat4& parentToScreen, float alpha, bool catches, Emit& emit) {
  if (!o->ActiveInHierarchy()) return;
  if (auto* rt = o->GetComponent<RectTransform>()) rt->ApplyLayout();
  const Mat4 toScreen = parentToScreen * o->GetTransform().LocalMatrix();
  for (const auto& c : o->Components()) {
    if (auto* g = dynamic_cast<FadeGroup*>(c.get()); g && g->Enabled()) {
      alpha *= g->alpha;
      catches = catches && g->blocksRaycasts;
    }
  }
  for (const auto& c : o->Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
      emit(g, toScreen, alpha, catches);
  for (size_t i = 0; i < o->Children().size(); ++i)
    Visit(o->Children()[i], toScreen, alpha, catches, emit);
}

}  // namespace

CanvasSystem::CanvasSystem() {
  ENGINE_ASSERT(CanvasSystem::TryCurrent() == nullptr, "Only one canvas system may run at a time.");
  CanvasSystem::SetCurrent(this);
}

CanvasSystem::~CanvasSystem() {
  if (CanvasSystem::TryCurrent() == this) CanvasSystem::SetCurrent(nullptr);
}

void CanvasSystem::CollectGraphics(std::vector<Drawn>& out) {
  out.clear();
  Scene* scene = Scene::Current();
  if (!scene) return;
  std::vector<Canvas*> canvases = scene->FindObjectsOfType<Canvas>();
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  auto emit = [&](Graphic* g, const Mat4& toScreen, float alpha, bool catches) {
    const float scale = glm::length(Vec3(toScreen[1]));  // pixels per local unit, upwards
    out.push_back({g, alpha, scale, catches, toScreen});
  };
  for (Canvas* canvas : canvases) {
    if (!canvas->IsActiveAndEnabled() || !canvas->Rect()) continue;
    GameObject* root = canvas->Object();
    const Transform* parent = root->GetTransform().Parent();
    Visit(root, parent ? parent->LocalToWorld() : Mat4(1), 1, true, emit);
  }
}

void CanvasSystem::BuildDrawList() {
  target_->Clear();
  CollectGraphics(drawn_);
  for (const Drawn& d : drawn_) d.graphic->Emit(*target_, {d.alpha, d.scale, d.toScreen});
}

void CanvasSystem::RaycastAll(Vec2 screen, std::vector<UiRaycastHit>& out) {
  out.clear();
  CollectGraphics(drawn_);
  for (int i = int(drawn_.size()) - 1; i >= 0; --i) {
    const Drawn& d = drawn_[size_t(i)];
    if (!d.catchesTouches || !d.graphic->raycastTarget) continue;
    RectTransform* rt = d.graphic->Rect();
    if (!rt) continue;
    // A graphic scaled to nothing has no inverse and no area: the comparisons below then fail.
    const Vec2 p = Vec2(glm::inverse(d.toScreen) * Vec4(screen, 0, 1));
    const UiRect r = rt->Rect();
    if (p.x >= r.min.x && p.y >= r.min.y && p.x <= r.Max().x && p.y <= r.Max().y)
      out.push_back({d.graphic->Object(), d.graphic, i});
  }
}

std::vector<UiRaycastHit> CanvasSystem::RaycastAll(Vec2 screen) {
  std::vector<UiRaycastHit> out;
  RaycastAll(screen, out);
  return out;
}

GameObject* CanvasSystem::TopHit(Vec2 screen) {
  RaycastAll(screen, hits_);
  return hits_.empty() ? nullptr : hits_.front().object;
}

PointerEventData CanvasSystem::Data(const Pointer& p, Finger& f, Vec2 delta) const {
  PointerEventData d;
  d.pointerId = p.id;
  d.finger = &f;
  d.position = p.position;
  d.pressPosition = p.pressPosition;
  d.delta = delta;
  d.dragging = p.dragging;
  d.pressTarget = p.pressTarget.Get();
  return d;
}

void CanvasSystem::RunPhase(FramePhase phase, App&) {
  if (phase == FramePhase::InterfaceInput)
    DispatchPointers();
  else if (phase == FramePhase::Interface)
    BuildDrawList();
}

void CanvasSystem::DispatchPointers() {
  Fingers* fingers = Fingers::TryCurrent();
  if (!fingers) return;
  for (Pointer& p : pointers_) p.seen = false;
  for (Finger* f : fingers->ThisFrame()) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.order == f->order; });
    if (it == pointers_.end()) {
      if (!f->down) continue;  // touched before the interface was listening
      pointers_.push_back({});
      it = pointers_.end() - 1;
      it->id = f->id;
      it->order = f->order;
      Press(*it, *f);
      // Press may have run listeners that pushed pointers; find ours again.
      it = std::find_if(pointers_.begin(), pointers_.end(),
                        [&](const Pointer& p) { return p.order == f->order; });
    }
    it->seen = true;
    if (f->screenPosition != it->position) Move(*it, *f);
    if (f->up) {
      Release(*it, *f);
      it->seen = false;
    }
  }
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen; });
}

void CanvasSystem::Press(Pointer& p, Finger& f) {
  p.position = p.pressPosition = f.screenPosition;
  GameObject* top = TopHit(p.position);
  p.pressTarget = FindUp(top, IsPressTarget);
  p.dragTarget = FindUp(top, [](GameObject* o) { return HasHandler<DragHandler>(o); });
  PointerEventData d = Data(p, f, {0, 0});
  ForEachHandler<PressHandler>(p.pressTarget.Get(), [&](PressHandler& h) { h.OnPointerDown(d); });
  ForEachHandler<DragHandler>(p.dragTarget.Get(),
                              [&](DragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void CanvasSystem::Move(Pointer& p, Finger& f) {
  const Vec2 delta = f.screenPosition - p.position;
  p.position = f.screenPosition;
  if (!p.dragging && p.dragTarget && glm::length(p.position - p.pressPosition) >= dragThreshold) {
    p.dragging = true;
    PointerEventData d = Data(p, f, delta);
    ForEachHandler<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnBeginDrag(d); });
    // The drag owns the gesture from now on: the control under it lets go without a click.
    if (GameObject* pressed = p.pressTarget.Get(); pressed && pressed != p.dragTarget.Get()) {
      ForEachHandler<PressHandler>(pressed, [&](PressHandler& h) { h.OnPointerUp(d); });
      p.pressTarget.Reset();
    }
  }
  if (p.dragging) {
    PointerEventData d = Data(p, f, delta);
    ForEachHandler<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(d); });
  }
}

void CanvasSystem::Release(Pointer& p, Finger& f) {
  PointerEventData d = Data(p, f, {0, 0});
  if (GameObject* pressed = p.pressTarget.Get()) {
    ForEachHandler<PressHandler>(pressed, [&](PressHandler& h) { h.OnPointerUp(d); });
    const GameObject* released = FindUp(TopHit(p.position), IsPressTarget);
    if (!f.cancelled && !p.dragging && released == pressed) {
      ForEachHandler<ClickHandler>(pressed, [&](ClickHandler& h) { h.OnPointerClick(d); });
      if (auto* s = pressed->GetComponent<FingerSelectable>(); s && s->IsActiveAndEnabled())
        s->Select(&f);
    }
  }
  if (p.dragging) {
    p.dragging = false;
    ForEachHandler<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(d); });
  }
}

}  // namespace engine
