#pragma once
// How a failure of a lower layer reads in the guarded handler's box (the database's errors, set
// by the layer that knows them); when it gives nothing, the failure's own text is shown.
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace msg {

void setErrorText(std::function<std::optional<QString>(const std::exception&)> text);

}  // namespace msg
