/*
 * Exercises the service registry behind Svc: building on first request, shutting services down in
 * creation order, and refusing a constructor that requests its own type. Alpha and Beta write to
 * g_trace as they shut down, so tests can compare the order and see which service still existed.
 * The fixture resets that shared state before each test.
 */
#include "core/Svc.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace hopscape {
namespace {

std::vector<std::string> g_trace;
class Beta;

class Alpha : public Svc {
 public:
  Alpha() { ++Constructed; }
  static inline int Constructed = 0;

 protected:
  void Shutdown() override { g_trace.push_back("alpha shutdown, beta alive: " + std::to_string(Svc::Exists<Beta>())); }
};

class Beta : public Svc {
 public:
  Beta() { Svc::Get<Alpha>(); }  // a constructor may request other services

 protected:
  void Shutdown() override {
    // Still reachable during the shutdown pass.
    g_trace.push_back(std::string("beta shutdown, alpha alive: ") + (Svc::Exists<Alpha>() ? "1" : "0"));
  }
};

class SelfRequesting : public Svc {
 public:
  SelfRequesting() { Svc::Get<SelfRequesting>(); }
};

class Faulty : public Svc {
 public:
  static inline bool Armed = true;

 protected:
  void Shutdown() override {
    if (Armed) throw std::runtime_error("faulty shutdown");
  }
};

class SvcTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    g_trace.clear();
    Alpha::Constructed = 0;
  }
};

TEST_F(SvcTest, GetBuildsOnceAndReturnsTheSameInstance) {
  auto& a = Svc::Get<Alpha>();
  EXPECT_EQ(&a, &Svc::Get<Alpha>());
  EXPECT_EQ(Alpha::Constructed, 1);
}

TEST_F(SvcTest, ShutdownShutsDownEveryServiceInCreationOrderBeforeForgettingAny) {
  auto* oldAlpha = &Svc::Get<Beta>();  // Beta's constructor creates Alpha first
  (void)oldAlpha;
  // Holding the old instance keeps its address in use, so the comparison with the new one below
  // means something.
  auto kept = Svc::Share<Alpha>();
  Svc::ShutdownAllServices();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"alpha shutdown, beta alive: 1", "beta shutdown, alpha alive: 1"}));
  EXPECT_FALSE(Svc::Exists<Alpha>());
  EXPECT_NE(kept.get(), &Svc::Get<Alpha>()) << "a new request builds a new instance";
  EXPECT_EQ(Alpha::Constructed, 2);
  Svc::ShutdownAllServices();
  // Two lines from the first pass and one from the new Alpha; Beta was not requested again.
  EXPECT_EQ(g_trace.size(), 3u) << "the old instance is not shut down again";
}

TEST_F(SvcTest, AConstructorRequestingItsOwnTypeIsRefused) {
  EXPECT_THROW(Svc::Get<SelfRequesting>(), std::logic_error);
  EXPECT_FALSE(Svc::Exists<SelfRequesting>());
}

TEST_F(SvcTest, AFailingShutdownStopsTheShutdownAndPropagates) {
  // Faulty is created first, so it is also the first to shut down, and its exception ends the pass
  // before Alpha.
  Svc::Get<Faulty>();
  Svc::Get<Alpha>();
  EXPECT_THROW(Svc::ShutdownAllServices(), std::runtime_error);
  EXPECT_TRUE(g_trace.empty()) << "services after the failing one were not shut down";
  EXPECT_TRUE(Svc::Exists<Alpha>());
  // Faulty is still registered, so a later pass would throw again while Armed is true.
  Faulty::Armed = false;
}

}  // namespace
}  // namespace hopscape
