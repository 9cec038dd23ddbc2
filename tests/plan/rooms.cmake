# The plan of the house: each room of the program and the rooms its files may include, besides
# its own. A room missing from the disk is allowed for; an include of a room that is not in this
# table is refused.
set(plan_rooms sheets page app evaluation exercise figure triangle widgets runtime)
# The teacher's program reads the model and the figure's geometry, not the pupil's window.
set(plan_sheets triangle figure widgets runtime)
# The browser's room starts the program there and reads the main window: it sits above app/.
set(plan_page app evaluation exercise figure triangle widgets runtime)
set(plan_app evaluation exercise figure triangle widgets runtime)
set(plan_evaluation exercise figure triangle widgets runtime)
set(plan_exercise figure triangle widgets runtime)
set(plan_figure triangle widgets runtime)
set(plan_triangle runtime)
set(plan_widgets)
set(plan_runtime)

# The arrows up that the design asks for: each of these reads the main window's controls.
set(plan_exceptions
  "exercise/answer_panel.cpp -> app/kestrin1.h"
  "figure/figure.cpp -> app/kestrin1.h"
  "evaluation/check_answers.cpp -> app/kestrin1.h"
# The shared files' one call each into the browser's room, made in the browser build only.
  "figure/image_view.cpp -> page/page_screen.h"
  "widgets/form_scroll_area.cpp -> page/page_touch.h"
  "widgets/message_box.cpp -> page/page_modal.h"
  "widgets/screen_follower.cpp -> page/page_screen.h")
