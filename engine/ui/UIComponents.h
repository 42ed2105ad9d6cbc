#pragma once
// Registers the interface's component types (and the camera) by the names templates use:
// RectTransform (as a transform type), Canvas, CanvasGroup, Image, Text, Outline, GradientEffect,
// Button, Toggle, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter,
// LayoutElement, RectMask, Camera. Call once at start; calling again does nothing.
namespace engine {

void RegisterUIComponents();

}  // namespace engine
