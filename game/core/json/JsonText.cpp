/*
 * Turns text into a Json value and back, and logs reads that failed. ParseText feeds the library's
 * event parser into DocumentBuilder, which keeps one frame per open array or object and hands each
 * finished value to the frame around it, the outermost becoming the root. A failure leaves its
 * reason in the builder, and ParseText passes on either the root or that reason.
 */
#include "game/core/json/JsonText.h"

#include "engine/log/Log.h"
#include "game/core/json/JsonDepth.h"

namespace kyv::json {
namespace {

// Builds the document from the parser's events. Each object's members are gathered first
// and moved into a JSON object sized once: the library's own builder looks every key up
// and regrows the object, copying whole sub-documents, which makes large saves slow.
// Nesting deeper than kMaxNestingDepth stops the parse, so no deeper value is ever built.
class DocumentBuilder {
  public:
    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) {
        if (!Enter()) {
            return false;
        }
        stack_.push_back({true, {}, {}, {}});
        return true;
    }
    bool key(Json::string_t& name) {
        stack_.back().pendingKey = std::move(name);
        return true;
    }
    bool end_object() {
        Frame frame = std::move(stack_.back());
        // Popped before Put, so that the finished object lands in its parent's frame and not in
        // its own.
        stack_.pop_back();
        Json object = Json::object();
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(frame.members.size());
        for (auto& [name, value] : frame.members) {
            members.emplace_back(std::move(name), std::move(value));
        }
        return Put(std::move(object));
    }
    bool start_array(std::size_t) {
        if (!Enter()) {
            return false;
        }
        stack_.push_back({false, {}, {}, {}});
        return true;
    }
    bool end_array() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        // Parentheses matter: braces would be read as an initializer list and could wrap the array
        // in another one.
        return Put(Json(std::move(frame.items)));
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        error_ = error.what();
        return false;
    }

    Json& Root() { return root_; }
    const std::string& Error() const { return error_; }

  private:
    struct Frame {
        bool isObject;
        std::vector<std::pair<std::string, Json>> members;
        Json::array_t items;
        std::string pendingKey;
    };

    bool Enter() {
        // Checked before the new frame is pushed: with 511 open the 512th is let in, and the 513th
        // is refused, the same boundary as in NestsDeeperThan.
        if (stack_.size() >= kMaxNestingDepth) {
            error_ = NestingTooDeepError();
            return false;
        }
        return true;
    }

    bool Put(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
        } else if (Frame& frame = stack_.back(); frame.isObject) {
            frame.members.emplace_back(std::move(frame.pendingKey), std::move(value));
        } else {
            frame.items.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Frame> stack_;
    Json root_;
    std::string error_;
};

}  // namespace

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

ReadOutcome<Json> ParseText(std::string_view text) {
    ReadOutcome<Json> outcome;
    // The parser would report blank text as an error, so it is answered here as no value.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return outcome;
    }
    DocumentBuilder builder;
    try {
        if (Json::sax_parse(text, &builder)) {
            // The root is taken only on success: for "[1] x" it is already set when the trailing
            // text makes the parse fail.
            outcome.value = std::move(builder.Root());
        } else {
            outcome.error = builder.Error().empty() ? "unreadable JSON" : builder.Error();
        }
    } catch (const Json::exception& error) {
        outcome.error = error.what();
    }
    return outcome;
}

void LogReadFailure(const std::string& error) {
    eng::Log::Error("FromJson failed: " + error);
}

}  // namespace kyv::json
