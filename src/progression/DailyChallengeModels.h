#pragma once
// DailyChallengeModels: the tracker classes by the model names the title data uses.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/Svc.h"
#include "progression/AbstractChallengeModel.h"

namespace hopscape {

class DailyChallengeModels : public Svc {
 public:
  using Factory = std::unique_ptr<AbstractChallengeModel> (*)();
  struct Model {
    std::string_view Name;
    Factory Create;
  };
  static constexpr std::size_t MODEL_COUNT = 22;

  DailyChallengeModels();

  /// A new tracker of the class `definition.Model` names (exactly, letter case too), initialised
  /// with it (its stored progress loaded); null, with "Failed to load challenge model <name>"
  /// logged, for a name that is no model.
  std::unique_ptr<AbstractChallengeModel> GetConcreteChallenge(const DailyChallengeDefinition& definition) const;
  bool HasModel(std::string_view name) const { return _allModelsLookup.contains(name); }
  /// The classes in their fixed order.
  static const std::array<Model, MODEL_COUNT>& AllModels();

 private:
  std::map<std::string, Factory, std::less<>> _allModelsLookup;
};

}  // namespace hopscape
