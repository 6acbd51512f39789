#pragma once
// Reads a record from a copy that an internally tagged record has already taken of its value.
// It is a ValueReader, except that an array with more values than the record takes is refused
// as "invalid length {found}, expected {read} elements in sequence", the wording fixed for
// the members of a buffered record.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/json.hpp"

namespace quill::records {

class ContentReader final : public json::Reader {
 public:
  explicit ContentReader(const json::Value& root) : inner_(root) {}

  bool peek(json::Next& next) override { return inner_.peek(next); }
  bool read_null(std::string_view expected) override { return inner_.read_null(expected); }
  bool take_null(bool& was_null) override { return inner_.take_null(was_null); }
  bool read_bool(bool& out) override { return inner_.read_bool(out); }
  bool read_int(std::int64_t& out, std::int64_t lo, std::int64_t hi, std::string_view type) override {
    return inner_.read_int(out, lo, hi, type);
  }
  bool read_uint(std::uint64_t& out, std::uint64_t hi, std::string_view type) override {
    return inner_.read_uint(out, hi, type);
  }
  bool read_real(double& out, std::string_view type) override { return inner_.read_real(out, type); }
  bool read_string(std::string& out) override { return inner_.read_string(out); }
  bool begin_array(std::string_view expected) override;
  bool next_element(bool& more) override;
  bool fail_extra_elements() override;
  bool begin_object(std::string_view expected) override { return inner_.begin_object(expected); }
  bool next_key(bool& more, std::string& key) override { return inner_.next_key(more, key); }
  bool skip_value() override { return inner_.skip_value(); }
  bool capture(json::Value& out) override { return inner_.capture(out); }
  bool read_enum(std::span<const std::string_view> names, std::size_t& index) override {
    return inner_.read_enum(names, index);
  }
  bool fail(std::string message) override { return inner_.fail(std::move(message)); }
  bool fail_invalid_type(std::string_view expected) override { return inner_.fail_invalid_type(expected); }
  const std::string& error() const override { return inner_.error(); }

 private:
  json::ValueReader inner_;
  std::vector<std::size_t> announced_;  // per open array: elements next_element has announced
};

}  // namespace quill::records
