#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/PlainText.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Component.h"
#include "game/core/json/JsonFields.h"
#include "game/core/json/JsonText.h"
#include "game/online/sheets/SheetDownloadUtils.h"

namespace kyv {

// The member names of an enumeration that sheet cells may name (compared without regard to
// case, spaces left out): specialise with
//   static constexpr std::array<std::pair<std::string_view, E>, N> kMembers = {...};
// An enumeration without names takes its numbers only.
template <typename E>
struct SheetEnumMembers;

template <typename E>
concept NamedSheetEnum = std::is_enum_v<E> && requires {
    SheetEnumMembers<E>::kMembers;
};

// A cell that does not read as the number or enumeration member its column needs; the
// mapping stops there and the asset keeps its list.
class SheetConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace sheet_detail {

template <typename T>
struct IsList : std::false_type {};
template <typename T, typename A>
struct IsList<std::vector<T, A>> : std::true_type {
    using Element = T;
};

// The field names of a record, lower-cased, in declaration order.
struct NameCollector {
    std::vector<std::string> names;
    template <typename T>
    void operator()(const char* name, T&) {
        names.push_back(eng::ToLowerAscii(name));
    }
    template <typename Getter>
    void Property(const char*, Getter&&) {}
};

// Calls `apply` with the record's field number `index`.
template <typename Apply>
struct FieldAt {
    std::size_t index;
    Apply& apply;
    std::size_t at = 0;
    template <typename T>
    void operator()(const char*, T& member) {
        if (at++ == index) {
            apply(member);
        }
    }
    template <typename Getter>
    void Property(const char*, Getter&&) {}
};

// Invariant number reads (a '.' decimal point whatever the locale); white space around the
// number is allowed. Nothing for text that is not such a number.
std::optional<float> ReadFloat(std::string_view cell);
std::optional<std::int32_t> ReadInt(std::string_view cell);
// The cell without spaces, trimmed.
std::string EnumText(std::string_view cell);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

template <typename Asset>
std::string AssetName(const Asset& asset) {
    if constexpr (requires { asset.assetName(); }) {
        return std::string(asset.assetName());
    } else if constexpr (requires { asset.name; }) {
        return std::string(asset.name);
    } else {
        return "ConfigAsset";
    }
}

}  // namespace sheet_detail

// Writes rows of a sheet into a list field of a configuration asset: the header row names
// fields of the list's element records (a header cell's key is the cell without its first
// parenthesised part and spaces, lower-cased), each further row becomes one record, and
// cells are converted to the fields' types (32-bit float and integer, bool, string, an
// enumeration, or a list of these; any other type is cleared). A row whose mapped cells are
// all blank yields no record. Numbers are read invariantly, whatever the machine's locale.
//
// Assets and element records list their fields with a JsonFields visitor (MJ_JSON_FIELDS),
// in declaration order. The new list is stored before the completion callback runs, so a
// callback sees the asset as it now is. Development tooling: the download and local-file
// steps work only in development builds; no flow of the game calls the mapper.
class SheetUtils {
  public:
    using OnLoadComplete = std::function<void(bool)>;
    static constexpr const char* kEditorOnly =
        "DownLoadCsvEditor can only be used in the editor (a development build)";

    // Whether this is a development build, where the tooling's downloads and file reads run.
    static bool IsEditor();

    // Downloads the sheet of `docUrl` and maps it into `configAsset` (kept alive until then).
    template <typename Asset>
    static void ParseSheetDocToConfigAsset(eng::HttpClient& client, const std::string& docUrl,
                                           std::shared_ptr<Asset> configAsset,
                                           const void* listToParse = nullptr) {
        ParseSheetDocToConfigAsset(client, docUrl, std::move(configAsset), nullptr, listToParse);
    }
    template <typename Asset>
    static void ParseSheetDocToConfigAsset(eng::HttpClient& client, const std::string& docUrl,
                                           std::shared_ptr<Asset> configAsset,
                                           OnLoadComplete onLoadComplete,
                                           const void* listToParse = nullptr) {
        DownLoadCsvEditor(
            client, docUrl, false,
            [configAsset, onLoadComplete = std::move(onLoadComplete), listToParse](SheetRows rows) {
                MapReported(rows, *configAsset, onLoadComplete, listToParse);
            },
            nullptr);
    }

    // The sheet's rows in a development build; elsewhere an error (logged and given to
    // `onError`), and `onComplete` is never called.
    static void DownLoadCsvEditor(eng::HttpClient& client, const std::string& url,
                                  bool skipFirstLine, SheetDownloadUtils::OnComplete onComplete,
                                  SheetDownloadUtils::OnError onError);
    // The refusal of a build that is not a development build.
    static void RefuseOutsideEditor(const SheetDownloadUtils::OnError& onError);

    // Maps the CSV file at `localUrl` (development builds; elsewhere nothing happens).
    template <typename Asset>
    static void ParseLocalCsvToConfigAsset(const std::string& localUrl, Asset& configAsset,
                                           OnLoadComplete onLoadComplete) {
        if (!IsEditor()) {
            return;
        }
        const std::optional<std::string> text = ReadLocalFile(localUrl);
        if (!text) {
            return;
        }
        SheetRows rows = SheetDownloadUtils::ParseCSV(*text, false);
        MapReported(rows, configAsset, onLoadComplete, nullptr);
    }

    // The mapping. The target is the asset's first list field that is `listToParse` (when
    // given) or the first list field; without one nothing happens. The header row is taken
    // out of `csvData`. Throws SheetConversionError for a cell that does not convert, with
    // the asset unchanged and no callback.
    template <typename Asset>
    static void ParseCsvToConfigAsset(SheetRows& csvData, Asset& configAsset,
                                      const OnLoadComplete& onLoadComplete,
                                      const void* listToParse = nullptr) {
        TargetFinder finder{csvData, onLoadComplete, listToParse,
                            sheet_detail::AssetName(configAsset)};
        Asset::JsonFields(configAsset, finder);
    }

    // One cell as a value of `T`: false only for a blank enumeration cell (the field keeps
    // its default). Throws SheetConversionError for a cell that does not convert.
    template <typename T>
    static bool SetFieldValue(const std::string& cell, T& value) {
        if constexpr (std::is_same_v<T, float>) {
            value = cell.empty() ? 0.0f
                                 : Require(sheet_detail::ReadFloat(cell), cell, "a decimal number");
            return true;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            value = cell.empty() ? 0 : Require(sheet_detail::ReadInt(cell), cell, "a whole number");
            return true;
        } else if constexpr (std::is_same_v<T, bool>) {
            value = !cell.empty();
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = cell;
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            return SetEnumValue(cell, value);
        } else {
            value = T{};
            return true;
        }
    }

    // How much a new list changes an old one: the difference of their counts plus the
    // places below the smaller count whose elements' JSON texts differ; a missing list
    // counts its other's elements.
    template <typename T>
    static int CalculateChange(const std::vector<T>* originalList, const std::vector<T>* newList) {
        if (originalList == nullptr && newList == nullptr) {
            return 0;
        }
        if (originalList == nullptr || newList == nullptr) {
            return static_cast<int>((originalList != nullptr ? originalList : newList)->size());
        }
        const std::size_t common = std::min(originalList->size(), newList->size());
        int changes = static_cast<int>(std::max(originalList->size(), newList->size()) - common);
        for (std::size_t i = 0; i < common; ++i) {
            if (json::ToJsonText((*originalList)[i]) != json::ToJsonText((*newList)[i])) {
                ++changes;
            }
        }
        return changes;
    }

    // Marks an asset changed for the editor: nothing in the game.
    template <typename Asset>
    static void SetDirty(const Asset& /*configAsset*/) {}

    // The column key of a header cell.
    static std::string ColumnKey(std::string_view headerCell);

  protected:
    SheetUtils() = default;

  private:
    template <typename Asset>
    static void MapReported(SheetRows& rows, Asset& asset, const OnLoadComplete& onLoadComplete,
                            const void* listToParse) {
        try {
            ParseCsvToConfigAsset(rows, asset, onLoadComplete, listToParse);
        } catch (const SheetConversionError& error) {
            eng::Log::Error(std::string("Sheet mapping failed: ") + error.what());
        }
    }

    static std::optional<std::string> ReadLocalFile(const std::string& localUrl);

    template <typename V>
    static V Require(const std::optional<V>& read, const std::string& cell, const char* what) {
        if (!read) {
            throw SheetConversionError("The cell '" + cell + "' is not " + what);
        }
        return *read;
    }

    template <typename E>
    static bool SetEnumValue(const std::string& cell, E& value) {
        const std::string text = sheet_detail::EnumText(cell);
        if (text.empty()) {
            return false;
        }
        if (const auto number = sheet_detail::ReadInt(text)) {
            value = static_cast<E>(*number);
            return true;
        }
        if constexpr (NamedSheetEnum<E>) {
            for (const auto& [name, member] : SheetEnumMembers<E>::kMembers) {
                if (sheet_detail::EqualsIgnoringCase(name, text)) {
                    value = member;
                    return true;
                }
            }
        }
        throw SheetConversionError("The cell '" + cell + "' names no member of its enumeration");
    }

    // Finds the target list field among an asset's fields and maps the rows into it.
    struct TargetFinder {
        SheetRows& csvData;
        const OnLoadComplete& onLoadComplete;
        const void* listToParse;
        std::string assetName;
        bool found = false;

        template <typename T>
        void operator()(const char*, T& member) {
            if constexpr (sheet_detail::IsList<T>::value) {
                if (found || (listToParse != nullptr && listToParse != &member)) {
                    return;
                }
                found = true;
                MapInto(member, csvData, onLoadComplete, assetName);
            }
        }
        template <typename Getter>
        void Property(const char*, Getter&&) {}
    };

    template <typename Element>
    static void MapInto(std::vector<Element>& field, SheetRows& csvData,
                        const OnLoadComplete& onLoadComplete, const std::string& assetName) {
        if (csvData.empty()) {
            return;
        }
        const std::vector<std::string> header = std::move(csvData.front());
        csvData.erase(csvData.begin());
        std::vector<std::string> names;
        if constexpr (json::JsonRecord<Element>) {
            Element probe{};
            sheet_detail::NameCollector collector;
            Element::JsonFields(probe, collector);
            names = std::move(collector.names);
        }
        // Each column's field number, or none.
        std::vector<std::optional<std::size_t>> columns;
        for (const std::string& cell : header) {
            const std::string key = ColumnKey(cell);
            std::optional<std::size_t> field;
            for (std::size_t k = 0; k < names.size() && !field; ++k) {
                if (names[k] == key) {
                    field = k;
                }
            }
            columns.push_back(field);
        }

        std::vector<Element> next;
        for (const std::vector<std::string>& row : csvData) {
            Element record{};
            bool blank = true;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (!columns[i]) {
                    continue;
                }
                static const std::string kEmpty;
                const std::string& cell = i < row.size() ? row[i] : kEmpty;
                blank = blank && eng::IsBlank(cell);
                if constexpr (json::JsonRecord<Element>) {
                    auto apply = [&cell](auto& member) { SetMember(cell, member); };
                    sheet_detail::FieldAt<decltype(apply)> at{*columns[i], apply};
                    Element::JsonFields(record, at);
                }
            }
            if (!blank) {
                next.push_back(std::move(record));
            }
        }

        const int changes = CalculateChange(&field, &next);
        field = std::move(next);
        eng::Log::InfoF("{} Change Count: {}", assetName, changes);
        if (onLoadComplete) {
            onLoadComplete(true);
        }
    }

    template <typename T>
    static void SetMember(const std::string& cell, T& member) {
        if constexpr (sheet_detail::IsList<T>::value) {
            typename sheet_detail::IsList<T>::Element value{};
            if (SetFieldValue(cell, value)) {
                member.push_back(std::move(value));
            }
        } else {
            T value{};
            if (SetFieldValue(cell, value)) {
                member = std::move(value);
            }
        }
    }
};

// The mapper as a component class of the engine; its operations are those of SheetUtils.
class SheetUtility : public eng::Component, public SheetUtils {};

}  // namespace kyv
