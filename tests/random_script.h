#pragma once

// A recording generator: it hands out the numbers a test scripts and records
// every call, so a test sees which draws a routine makes, in what order, and
// where each drawn number lands.

#include <deque>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/random.h"

namespace test_support {

enum class DrawKind { Seed, Whole, Real };

// One call: Seed(a), Rand(a, b) or Rnd(a, b), with the arguments as passed.
struct DrawCall {
    DrawKind kind;
    double a, b = 0;
    friend bool operator==(const DrawCall&, const DrawCall&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawCall& c) {
    const char* name = c.kind == DrawKind::Seed    ? "Seed"
                       : c.kind == DrawKind::Whole ? "Rand"
                                                   : "Rnd";
    out << name << "(" << c.a;
    if (c.kind != DrawKind::Seed) out << ", " << c.b;
    return out << ")";
}

// Installs the recording generator for the lifetime of the object.
class RandomScript {
  public:
    RandomScript() { SetRandomSource(std::make_unique<Recorder>(*this)); }
    ~RandomScript() { SetRandomSource(nullptr); }
    RandomScript(const RandomScript&) = delete;
    RandomScript& operator=(const RandomScript&) = delete;

    // The numbers the next draws return, whole or real, in order. Once they
    // run out a draw returns its lower bound.
    void Hand(std::initializer_list<double> values) { script_.insert(script_.end(), values); }
    void Hand(double value) { script_.push_back(value); }

    const std::vector<DrawCall>& Calls() const { return calls_; }
    void Clear() {
        calls_.clear();
        script_.clear();
    }

  private:
    class Recorder final : public RandomSource {
      public:
        explicit Recorder(RandomScript& script) : script_(script) {}
        void Seed(int seed) override { script_.calls_.push_back({DrawKind::Seed, double(seed)}); }
        int Rand(int a, int b) override {
            script_.calls_.push_back({DrawKind::Whole, double(a), double(b)});
            return static_cast<int>(Next(a));
        }
        double Rnd(double a, double b) override {
            script_.calls_.push_back({DrawKind::Real, a, b});
            return Next(a);
        }

      private:
        double Next(double fallback) {
            if (script_.script_.empty()) return fallback;
            const double v = script_.script_.front();
            script_.script_.pop_front();
            return v;
        }
        RandomScript& script_;
    };

    std::vector<DrawCall> calls_;
    std::deque<double> script_;
};

}  // namespace test_support
