#pragma once
// Interface widgets in templates. An object of a template file may carry
//
//   "rect": { "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 40],
//             "anchoredPosition": [10, -10] }                                  (every key optional)
//
// and its transform is then a RectTransform with those values, the anchored position applied last, relative
// to the parent's rectangle where the object is built (a root's to the parent it is instantiated under).
// Other objects keep a plain Transform. This module knows no widgets: the interface module installs the
// maker of such objects when it is linked; without it a "rect" block fails to load.
#include <string>

namespace engine {

class SceneObject;

namespace TemplateRects {

// Makes an object, as a root or under `parent`, whose transform is a RectTransform.
using Factory = SceneObject* (*)(const std::string& name, SceneObject* parent);
void SetFactory(Factory factory);
Factory GetFactory();

}  // namespace TemplateRects

}  // namespace engine
