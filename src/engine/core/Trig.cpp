#include "engine/core/Trig.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = kPi * 2.0;
constexpr double kSqrt3 = 1.73205080756887729353;

// sin on [-pi/2, pi/2]: the Taylor series to x^23, whose first dropped term is below 1e-16.
double SinReduced(double x) {
  const double x2 = x * x;
  double term = x;
  double sum = x;
  for (int n = 1; n <= 11; ++n) {
    term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}

// atan on [-0.27, 0.27] (below tan(pi/12)): its series to x^25.
double AtanSmall(double x) {
  const double x2 = x * x;
  double power = x;
  double sum = x;
  for (int n = 1; n <= 12; ++n) {
    power *= -x2;
    sum += power / static_cast<double>(2 * n + 1);
  }
  return sum;
}

double AtanPositive(double x) {
  bool inverted = false;
  if (x > 1.0) {
    x = 1.0 / x;
    inverted = true;
  }
  // atan(x) = pi/6 + atan((x*sqrt3 - 1) / (x + sqrt3)) brings [tan(pi/12), 1] near 0.
  double result = 0.0;
  if (x > 0.2679491924311227) {
    result = kPi / 6.0 + AtanSmall((x * kSqrt3 - 1.0) / (x + kSqrt3));
  } else {
    result = AtanSmall(x);
  }
  return inverted ? kHalfPi - result : result;
}

}  // namespace

double Sin(double radians) {
  if (!std::isfinite(radians)) return radians - radians;  // NaN, as std::sin gives
  // Into [-pi, pi], then fold into [-pi/2, pi/2] by sin(pi - x) = sin(x).
  double x = radians - kTwoPi * std::nearbyint(radians / kTwoPi);
  if (x > kHalfPi) x = kPi - x;
  if (x < -kHalfPi) x = -kPi - x;
  return SinReduced(x);
}

double Cos(double radians) { return Sin(radians + kHalfPi); }

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  if (x == 0.0 && y == 0.0) return 0.0;
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  double angle = 0.0;
  if (ax == 0.0) {
    angle = kHalfPi;
  } else if (std::isinf(ay) || std::isinf(ax)) {
    angle = std::isinf(ay) ? (std::isinf(ax) ? kPi / 4.0 : kHalfPi) : 0.0;
  } else {
    angle = AtanPositive(ay / ax);
  }
  if (x < 0.0) angle = kPi - angle;
  return y < 0.0 ? -angle : angle;
}

double Asin(double x) {
  x = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

double Acos(double x) {
  x = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
  return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x);
}

float Sin(float radians) { return static_cast<float>(Sin(static_cast<double>(radians))); }
float Cos(float radians) { return static_cast<float>(Cos(static_cast<double>(radians))); }
float Atan2(float y, float x) {
  return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }

Quat AngleAxis(float radians, Vec3 axis) {
  const double half = static_cast<double>(radians) * 0.5;
  const float s = static_cast<float>(Sin(half));
  return Quat(static_cast<float>(Cos(half)), axis.x * s, axis.y * s, axis.z * s);
}

Quat Slerp(Quat from, Quat to, float t) {
  float cosTheta = glm::dot(from, to);
  // The shorter arc: q and -q are the same turn.
  if (cosTheta < 0.0f) {
    to = -to;
    cosTheta = -cosTheta;
  }
  // Nearly the same turn: sin(angle) would be tiny, so interpolate linearly, as glm does.
  if (cosTheta > 1.0f - glm::epsilon<float>()) {
    return Quat(glm::mix(from.w, to.w, t), glm::mix(from.x, to.x, t), glm::mix(from.y, to.y, t),
                glm::mix(from.z, to.z, t));
  }
  const float angle = Acos(cosTheta);
  const float a = Sin((1.0f - t) * angle);
  const float b = Sin(t * angle);
  const float s = Sin(angle);
  return (from * a + to * b) / s;
}

}  // namespace engine
