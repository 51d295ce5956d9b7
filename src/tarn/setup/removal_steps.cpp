#include "tarn/setup/removal_steps.h"

#include <cstring>

#include "platform/dos/durable_files.h"
#include "platform/dos/host_folder.h"

namespace td::setup {
namespace {

class OwnSteps : public RemovalSteps {
 public:
  tarn::Outcome carryOut(const RemovalPlan& plan) override {
    for (const std::string& name : plan.files) {
      if (int error = durable_files::RemoveDurably(host_folder::Join(plan.gameFolder, name)))
        return tarn::Outcome::Failed("cannot remove " + name + ": " + std::strerror(error));
    }
    return WriteTogether(plan.lists);
  }
};

}  // namespace

std::unique_ptr<RemovalSteps> OwnRemovalSteps() { return std::make_unique<OwnSteps>(); }

}  // namespace td::setup
