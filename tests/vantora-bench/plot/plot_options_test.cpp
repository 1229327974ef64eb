/*
 * Checks vantora-plot's argument parsing: run files (with "-" among them), the -o picture (whose
 * extension is accepted in upper case), --size, --columns and --dark. It also checks that each
 * wrong argument gives back a message naming the problem.
 */
#include "plot_options.h"

#include <gtest/gtest.h>

namespace vplot {
namespace {

TEST(PlotOptions, ReadsRunsThePictureAndItsLayout) {
  PlotOptions options;
  ASSERT_EQ(ParsePlotOptions({"a.json", "-", "-o", "run.SVG", "--size", "640x400", "--columns",
                              "3", "--dark"},
                             options),
            "");
  EXPECT_EQ(options.inputs, (std::vector<std::string>{"a.json", "-"}));
  EXPECT_EQ(options.output, "run.SVG");
  EXPECT_EQ(options.width, 640);
  EXPECT_EQ(options.height, 400);
  EXPECT_EQ(options.columns, 3);
  EXPECT_TRUE(options.dark);
}

TEST(PlotOptions, SayWhatIsWrong) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"-o", "run.png"}, "name a run"},
      {{"run.json"}, "-o FILE"},
      {{"run.json", "-o"}, "needs a file name"},
      {{"run.json", "-o", "run.jpg"}, "must end in .png or .svg"},
      {{"run.json", "-o", "run.png", "--size", "640"}, "WIDTHxHEIGHT"},
      {{"run.json", "-o", "run.png", "--size", "10x10"}, "WIDTHxHEIGHT"},
      {{"run.json", "-o", "run.png", "--size", "-640x400"}, "WIDTHxHEIGHT"},
      {{"run.json", "-o", "run.png", "--columns", "0"}, "from 1 to 8"},
      {{"run.json", "-o", "run.png", "--colour"}, "unknown option --colour"},
  };
  // Each case only checks that the returned message contains its phrase. An empty message also
  // fails, since find of a nonempty phrase in it returns npos.
  for (const auto& [args, says] : cases) {
    PlotOptions options;
    EXPECT_NE(ParsePlotOptions(args, options).find(says), std::string::npos) << says;
  }
}

}  // namespace
}  // namespace vplot
