#include "tools/assetgen/particles_json.hpp"

namespace assetgen {

std::vector<DescriptionEntry> particle_descriptions() {
  // Angles in degrees (0 to the right, 90 down), sizes in pixels, times in seconds.
  return {
      {"P_hikari", R"({
  "texture": "hikari",
  "max_particles": 40,
  "lifespan": 0.9, "lifespan_variance": 0.3,
  "source_x_variance": 80, "source_y_variance": 120,
  "start_size": 26, "start_size_variance": 10, "end_size": 4, "end_size_variance": 2,
  "emit_angle": 270, "emit_angle_variance": 30,
  "speed": 30, "speed_variance": 15,
  "gravity_x": 0, "gravity_y": -20,
  "start_color": {"r": 1.0, "g": 0.95, "b": 0.7, "a": 1.0},
  "start_color_variance": {"r": 0.0, "g": 0.05, "b": 0.2, "a": 0.0},
  "end_color": {"r": 1.0, "g": 1.0, "b": 1.0, "a": 0.0},
  "start_rotation": 0, "start_rotation_variance": 45, "end_rotation": 90, "end_rotation_variance": 45,
  "blend": "add",
  "duration": -1
}
)"},
      {"P_kemuri", R"({
  "texture": "kemuri",
  "max_particles": 60,
  "lifespan": 2.0, "lifespan_variance": 0.6,
  "source_x_variance": 30, "source_y_variance": 15,
  "start_size": 40, "start_size_variance": 12, "end_size": 110, "end_size_variance": 30,
  "emit_angle": 270, "emit_angle_variance": 25,
  "speed": 45, "speed_variance": 15,
  "gravity_x": 8, "gravity_y": -10,
  "tangential_accel": 0, "tangential_accel_variance": 12,
  "start_color": {"r": 0.55, "g": 0.52, "b": 0.58, "a": 0.7},
  "start_color_variance": {"r": 0.08, "g": 0.08, "b": 0.08, "a": 0.1},
  "end_color": {"r": 0.25, "g": 0.24, "b": 0.28, "a": 0.0},
  "start_rotation": 0, "start_rotation_variance": 180, "end_rotation": 60, "end_rotation_variance": 60,
  "blend": "normal",
  "duration": -1
}
)"},
      {"P_star", R"({
  "texture": "star",
  "max_particles": 80,
  "lifespan": 1.4, "lifespan_variance": 0.4,
  "source_x_variance": 20, "source_y_variance": 6,
  "start_size": 28, "start_size_variance": 10, "end_size": 8, "end_size_variance": 4,
  "emit_angle": 270, "emit_angle_variance": 70,
  "speed": 220, "speed_variance": 80,
  "gravity_x": 0, "gravity_y": 260,
  "start_color": {"r": 1.0, "g": 0.9, "b": 0.4, "a": 1.0},
  "start_color_variance": {"r": 0.0, "g": 0.1, "b": 0.3, "a": 0.0},
  "end_color": {"r": 1.0, "g": 0.6, "b": 0.2, "a": 0.0},
  "start_rotation": 0, "start_rotation_variance": 180, "end_rotation": 360, "end_rotation_variance": 180,
  "blend": "add",
  "emission_rate": 40,
  "duration": -1
}
)"},
  };
}

} // namespace assetgen
