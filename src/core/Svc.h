#pragma once
// The service locator. Every process-wide service derives from Svc and is reached with
// Svc::Get<T>(), which builds the single instance on the first request. ShutdownAllServices()
// (the restart) shuts every service down, forgets it, and lets the next request build anew.
//
// The locator holds each instance through a shared pointer: forgetting a service releases it once
// nothing else refers to it, so a load still running when the game restarts keeps its own service
// alive (hold one with Svc::Share<T>() across awaits).

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace hopscape {

class Svc {
 public:
  virtual ~Svc() = default;
  Svc(const Svc&) = delete;
  Svc& operator=(const Svc&) = delete;

  /// The instance of T, built on first request. Main thread only.
  template <class T>
  static T& Get() {
    return *Share<T>();
  }
  /// The instance of T as a shared handle, for code that must keep it alive across an await.
  template <class T>
  static std::shared_ptr<T> Share();

  /// Shuts down every created service (in order of creation), then forgets them all.
  static void ShutdownAllServices();

  /// True when an instance of T exists (nothing is created).
  template <class T>
  static bool Exists() {
    return static_cast<bool>(SvcBox<T>::Service);
  }

  /// Type-erased entry of the registry.
  class ISvcBox {
   public:
    virtual ~ISvcBox() = default;
    virtual void Shutdown() = 0;
    virtual void Dispose() = 0;
  };

 protected:
  Svc() = default;
  /// Undoes the service's subscriptions; called once by ShutdownAllServices.
  virtual void Shutdown() {}

 private:
  template <class T>
  class SvcBox final : public ISvcBox {
   public:
    static inline std::shared_ptr<T> Service;
    static inline bool Constructing = false;
    static SvcBox& BoxProxy() {
      static SvcBox box;
      return box;
    }
    void Shutdown() override {
      if (Service) static_cast<Svc&>(*Service).Shutdown();
    }
    void Dispose() override { Service.reset(); }
  };

  /// Records `box` (again at the end if it was dropped by a shutdown; in place otherwise).
  static void Register(ISvcBox& box);
  static std::vector<ISvcBox*>& Services();
};

template <class T>
std::shared_ptr<T> Svc::Share() {
  static_assert(std::is_base_of_v<Svc, T>, "services derive from Svc");
  using Box = SvcBox<T>;
  if (Box::Service) return Box::Service;
  if (Box::Constructing)
    throw std::logic_error(std::string("Svc::Get: the constructor of ") + typeid(T).name() + " requested its own type");
  Box::Constructing = true;
  try {
    Box::Service = std::make_shared<T>();
  } catch (...) {
    Box::Constructing = false;
    throw;
  }
  Box::Constructing = false;
  Register(Box::BoxProxy());
  return Box::Service;
}

}  // namespace hopscape
