#pragma once
// Scene order: the order a depth-first walk of a scene meets its objects (roots in turn, each
// object before its children, children in turn).
namespace engine {

class Component;
class GameObject;

// Whether `a` comes before `b` in their scene's order; objects of different scenes are
// unordered (false both ways).
bool comes_before(const GameObject& a, const GameObject& b);
// The same for components, those of one object in the order they were added.
bool comes_before(const Component& a, const Component& b);

}  // namespace engine
