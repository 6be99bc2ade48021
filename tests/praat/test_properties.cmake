# Praat loads and learns in well under a second; a hung learner must not hold the test run.
set_tests_properties(${name} PROPERTIES TIMEOUT 60)
