#pragma once
// Reading a map's texts back in tests.
#include <string>
#include <vector>

class CTopic;

// The topic's label text; empty for a topic without label or no topic.
std::string TextOf(const CTopic* topic);

// The texts of the topic's children, in child order.
std::vector<std::string> ChildTexts(const CTopic* topic);
