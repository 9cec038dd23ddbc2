# The plan of the house, and the one list of its rooms: each room of the program, from the top
# down, and the rooms its files may include besides its own. The build makes one library of each
# (CMakeLists.txt) and checks that it links only those (check_links.cmake); the test plan checks
# the includes (check_plan.cmake). A room missing from the disk is allowed for; an include of a
# room that is not in this table is refused.
set(plan_rooms sheets page app evaluation exercise figure triangle widgets browser runtime)
# Built for the page only: the browser's entry and the browser's services to the shared rooms.
set(plan_browser_rooms page browser)
# Built for the desktop only: the teacher's program.
set(plan_desktop_rooms sheets)

# The teacher's program reads the model and the figure's geometry, not the pupil's window.
set(plan_sheets triangle figure widgets runtime)

# The browser's entry starts the program there and reads the main window: it sits above app/.
set(plan_page app evaluation exercise figure triangle widgets browser runtime)
set(plan_app evaluation exercise figure triangle widgets browser runtime)
set(plan_evaluation exercise figure triangle widgets browser runtime)
set(plan_exercise figure triangle widgets browser runtime)
set(plan_figure triangle widgets browser runtime)
set(plan_triangle runtime)
set(plan_widgets browser)
set(plan_browser)
set(plan_runtime)

# The arrows up that the design asks for: each reads a few of the main window's controls or its
# record, through a header that holds only those (and no code, so the room's library links
# nothing of app/).
set(plan_exceptions
  "exercise/answer_panel.cpp -> app/window_headings.h"
  "figure/figure.cpp -> app/window_figure.h"
  "evaluation/check_answers.cpp -> app/window_check.h")
