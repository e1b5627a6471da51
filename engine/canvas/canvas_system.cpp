#include "engine/canvas/canvas_system.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "engine/canvas/button.h"
#include "engine/canvas/fade_group.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/finger_selectable.h"
#include "engine/input/fingers.h"
#include "engine/platform/screen.h"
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

// Whether a component is a graphic. Most of the interface's components are of a few exact types,
// told apart by a pointer comparison; only the others need the cast.
Graphic* AsGraphic(Component* c) {
  if (c->HasExactType<Image>()) return static_cast<Image*>(c);
  if (c->HasExactType<Label>()) return static_cast<Label*>(c);
  if (c->HasExactType<RectTransform>() || c->HasExactType<FadeGroup>() ||
      c->HasExactType<Button>() || c->HasExactType<Canvas>())
    return nullptr;
  return dynamic_cast<Graphic*>(c);
}

// Depth first in hierarchy order: parents draw before (behind) their children.
// The world matrix and the parent's rectangle are carried down, so each element costs one matrix
// product and no walk back up.
template <class Emit>
void Visit(GameObject* o, const Mat4& parentToScreen, const UiRect& parentRect, float alpha,
           bool catches, Emit& emit) {
  if (!o->ActiveInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  UiRect rect;
  if (rt) {
    rt->ApplyLayoutWithin(parentRect);
    rect = rt->RectWithin(parentRect);
  }
  const Mat4 toScreen = parentToScreen * o->GetTransform().LocalMatrix();
  for (const auto& c : o->Components()) {
    if (auto* g = ComponentCast<FadeGroup>(c.get()); g && g->Enabled()) {
      alpha *= g->alpha;
      catches = catches && g->blocksRaycasts;
    }
  }
  for (const auto& c : o->Components())
    if (Graphic* g = AsGraphic(c.get()); g && g->IsActiveAndEnabled())
      emit(g, rt != nullptr, rect, toScreen, alpha, catches);
  // A child of an object without a rectangle lays out against nothing, as ParentRect says.
  const UiRect& childParent = rt ? rect : UiRect{};
  for (size_t i = 0; i < o->Children().size(); ++i)
    Visit(o->Children()[i], toScreen, childParent, alpha, catches, emit);
}

// Layout alone, for frames that draw nothing: the places of the elements without their matrices
// or graphics.
void LayOutOnly(GameObject* o, const UiRect& parentRect) {
  if (!o->ActiveInHierarchy()) return;
  RectTransform* rt = o->GetComponent<RectTransform>();
  UiRect rect;
  if (rt) {
    rt->ApplyLayoutWithin(parentRect);
    rect = rt->RectWithin(parentRect);
  }
  for (size_t i = 0; i < o->Children().size(); ++i) LayOutOnly(o->Children()[i], rect);
}

// Hierarchy order (depth first over the scene's roots), as a search of the scene finds them.
size_t SiblingIndex(const GameObject* o) {
  const auto& list = o->Parent() ? o->Parent()->Children() : o->GetScene().Roots();
  return size_t(std::find(list.begin(), list.end(), o) - list.begin());
}
int Depth(const GameObject* o) {
  int depth = 0;
  for (; o->Parent(); o = o->Parent()) ++depth;
  return depth;
}
bool ComesFirst(const Canvas* a, const Canvas* b) {
  const GameObject* x = a->Object();
  const GameObject* y = b->Object();
  if (x == y) {
    for (const auto& c : x->Components()) {
      if (c.get() == a) return true;
      if (c.get() == b) return false;
    }
    return false;
  }
  int dx = Depth(x), dy = Depth(y);
  for (; dx > dy; --dx) x = x->Parent();
  for (; dy > dx; --dy) y = y->Parent();
  if (x == y) return a->Object() == x;  // an ancestor comes before what lies under it
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return SiblingIndex(x) < SiblingIndex(y);
}

}  // namespace

CanvasSystem::CanvasSystem() {
  ENGINE_ASSERT(CanvasSystem::TryCurrent() == nullptr, "Only one canvas system may run at a time.");
  CanvasSystem::SetCurrent(this);
}

CanvasSystem::~CanvasSystem() {
  if (CanvasSystem::TryCurrent() == this) CanvasSystem::SetCurrent(nullptr);
}

template <class VisitGraphic>
void CanvasSystem::LayOut(VisitGraphic&& visit) {
  Scene* scene = Scene::Current();
  if (!scene) return;
  // The live canvases rather than a search of the scene; in ascending sort order, and in
  // hierarchy order among equals.
  canvases_.clear();
  for (Canvas* c : Canvas::Existing())
    if (c->Object() && &c->GetScene() == scene && c->IsActiveAndEnabled() && c->Rect())
      canvases_.push_back(c);
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->platformOverlay != b->platformOverlay) return b->platformOverlay;
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : ComesFirst(a, b);
  });
  for (Canvas* canvas : canvases_) {
    GameObject* root = canvas->Object();
    if constexpr (std::is_same_v<std::decay_t<VisitGraphic>, std::nullptr_t>) {
      LayOutOnly(root, canvas->Rect()->ParentRect());
    } else {
      auto emit = [&](Graphic* g, bool hasRect, const UiRect& rect, const Mat4& toScreen,
                      float alpha, bool catches) {
        const float scale = glm::length(Vec3(toScreen[1]));  // pixels per local unit, upwards
        visit(Drawn{g, rect, hasRect, alpha, scale, toScreen, canvas->platformOverlay}, catches);
      };
      const Transform* parent = root->GetTransform().Parent();
      Visit(root, parent ? parent->LocalToWorld() : Mat4(1), canvas->Rect()->ParentRect(), 1, true,
            emit);
    }
  }
}

CanvasSystem::LayoutKey CanvasSystem::CurrentLayoutKey() const {
  const Scene* scene = Scene::Current();
  const Screen* screen = Screen::TryCurrent();
  return {scene, scene ? scene->LayoutStamp() : 0, screen ? screen->Width() : 0,
          screen ? screen->Height() : 0};
}

void CanvasSystem::BuildDrawList() {
  target_->Clear();
  drawn_.clear();
  if (!fillsDrawList) {
    const LayoutKey key = CurrentLayoutKey();
    if (key == laidOut_) return;
    LayOut(nullptr);
    laidOut_ = key;
    return;
  }
  // Every graphic is laid out before the first one emits, as drawing order needs.
  LayOut([&](const Drawn& d, bool) { drawn_.push_back(d); });
  for (const Drawn& d : drawn_) {
    if (d.platform && target_->platformStart == UiDrawList::kNone)
      target_->platformStart = target_->items.size();
    d.graphic->Emit(*target_, {d.alpha, d.scale, d.toScreen, d.hasRect ? &d.rect : nullptr});
  }
}

void CanvasSystem::RaycastAll(Vec2 screen, std::vector<UiRaycastHit>& out) {
  out.clear();
  // Hit tested as the walk lays them out: nothing is gathered but the hits.
  int depth = 0;
  LayOut([&](const Drawn& d, bool catches) {
    const int at = depth++;
    if (!catches || !d.graphic->raycastTarget || !d.hasRect) return;
    // A graphic scaled to nothing has no inverse and no area: the comparisons below then fail.
    const Vec2 p = Vec2(glm::inverse(d.toScreen) * Vec4(screen, 0, 1));
    const UiRect& r = d.rect;
    if (p.x >= r.min.x && p.y >= r.min.y && p.x <= r.Max().x && p.y <= r.Max().y)
      out.push_back({d.graphic->Object(), d.graphic, at});
  });
  std::reverse(out.begin(), out.end());  // topmost first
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
