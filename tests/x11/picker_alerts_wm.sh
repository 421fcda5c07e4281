#!/bin/bash
# The alerts' keyboard order under openbox.
WITH_WM=1
source "$(dirname "$0")/picker_alerts.sh"
