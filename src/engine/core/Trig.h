#pragma once
// Trigonometry that gives the same bits on every target. Each standard library has its own
// sin, cos and atan (glibc's and the browser build's differ in the last bits), and whatever
// they feed (transforms, tweens, facing) ends up in the state hash, so the same run would
// hash differently in the browser. These evaluate polynomials in double with only +, -, *, /
// and sqrt, which IEEE 754 rounds the same everywhere; they are accurate to about 1e-12,
// far below a float's precision. Drawing-only code (meshes, projection) may keep std's.
#include "engine/core/Math.h"

namespace engine {

double Sin(double radians);
double Cos(double radians);
// atan2 with the standard's quadrants; Atan2(0, 0) is 0.
double Atan2(double y, double x);
// Inputs outside [-1, 1] are clamped.
double Asin(double x);
double Acos(double x);

float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);
float Asin(float x);
float Acos(float x);

// A turn of `radians` about a unit axis.
Quat AngleAxis(float radians, Vec3 axis);
// Spherical interpolation along the shorter arc, as glm::slerp does.
Quat Slerp(Quat from, Quat to, float t);

}  // namespace engine
