/*
 * Reading starts at construction on its own thread; with no names, USB controllers are searched
 * for.
 */
#include "PortsReadAhead.h"

#include <utility>

PortsReadAhead::PortsReadAhead(std::vector<std::string> named)
    : m_reading(std::async(std::launch::async, [named = std::move(named)] {
          return named.empty() ? FindControllerPorts() : NamedControllerPorts(named);
      }))
{
}
