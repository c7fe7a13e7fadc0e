Büro
6
3
1
 2745
 1500
Opt
Left mouse button : view popmenu * Right : switch border on/off
{/ME.POP.OPTION}
{/ME.BORDER.SWITCH}
12
0
ab
two lines
a{KEY.ENTER}
b

3
15
Grüße

Grüße

5
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




0
15




