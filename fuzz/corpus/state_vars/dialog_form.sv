/* packets */
int	\count;

double	\rate;
