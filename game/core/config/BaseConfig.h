#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kyv {

class ConfigReader;
class ConfigVisitor;

// A configuration asset: one JSON file under the asset folder's config directory, read at
// start-up and found by its type in the ConfigProvider.
class IConfig {
  public:
    virtual ~IConfig() = default;
    virtual void Init() = 0;
};

// Declares a configuration type's names: its class name (the asset file's stem and its
// "$type") and its full name (in errors).
#define MJ_CONFIG_TYPE(ClassName, FullName)                \
    static constexpr const char* kConfigName = #ClassName; \
    static constexpr const char* kTypeName = FullName;     \
    const char* TypeName() const override {                \
        return kTypeName;                                  \
    }

// The base of every configuration asset. Init() registers the asset in the ConfigProvider
// under its own type; derived configurations may extend it. Assets are held by shared
// pointer (made by the asset loader).
class BaseConfig : public IConfig, public std::enable_shared_from_this<BaseConfig> {
  public:
    void Init() override;

    virtual const char* TypeName() const = 0;
    // The asset it was read from (empty for an asset written inline in another).
    const std::string& assetName() const { return assetName_; }
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

    // Reads the asset's own fields; missing members keep their defaults.
    virtual void Read(const ConfigReader& reader);
    // Visits the configurations this one references (for GetAllBaseConfigs).
    virtual void VisitConfigs(ConfigVisitor& visitor) const;

    // The configurations reachable from `obj`, in field order: a configuration held
    // directly is listed without walking its own fields; every configuration of a list is
    // listed followed by those reachable from it; plain records are walked. An asset
    // reachable twice is listed twice. Empty for nothing.
    static std::vector<std::shared_ptr<BaseConfig>> GetAllBaseConfigs(const BaseConfig* obj);

  private:
    std::string assetName_;
};

// Collects the configurations a configuration references. A configuration met again while
// its own references are being walked (assets that list each other) is listed but not
// walked a second time, so such a loop ends; it is logged as an authoring error.
class ConfigVisitor {
  public:
    explicit ConfigVisitor(std::vector<std::shared_ptr<BaseConfig>>& out,
                           const BaseConfig* root = nullptr)
        : out_(out) {
        if (root != nullptr) {
            path_.push_back(root);
        }
    }

    // A configuration held directly.
    template <typename T>
    void Field(const std::shared_ptr<T>& value) {
        if (value) {
            out_.push_back(value);
        }
    }
    // A list of configurations.
    template <typename T>
    void List(const std::vector<std::shared_ptr<T>>& list) {
        for (const auto& element : list) {
            if (element) {
                out_.push_back(element);
                Walk(*element);
            }
        }
    }
    // A plain record that holds configurations: `walk(visitor)` visits its fields.
    template <typename Walk>
    void Record(Walk&& walk) {
        walk(*this);
    }

  private:
    // Visits the references of `config` unless it is already being walked.
    void Walk(const BaseConfig& config);

    std::vector<std::shared_ptr<BaseConfig>>& out_;
    // The configurations whose references are being walked, outermost first.
    std::vector<const BaseConfig*> path_;
};

}  // namespace kyv
