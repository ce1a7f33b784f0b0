<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="30027">
        <source>Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30320">
        <source>Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30321">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30325">
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30326">
        <source>Echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30327">
        <source>Reverb</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30960">
        <source>Exciter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30961">
        <source>BBE</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30322">
        <source>L/R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30323">
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30324">
        <source>Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30328">
        <source>Mic and music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30330">
        <source>level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30331">
        <source>limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30332">
        <source>delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30333">
        <source>left delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30334">
        <source>right delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30335">
        <source>balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30336">
        <source>music level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30337">
        <source>mic level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30338">
        <source>DVD level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30339">
        <source>BGM level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30340">
        <source>AGC</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30341">
        <source>mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30342">
        <source>phase invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30343">
        <source>gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30344">
        <source>effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30345">
        <source>input select</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30346">
        <source>feedback suppression</source>
        <oldsource>FBT</oldsource>
        <translation type="unfinished"></translation>
    </message>
    <message id="30349">
        <source>left repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30350">
        <source>right repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30351">
        <source>double</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30354">
        <source>pre-delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30355">
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30356">
        <source>exciter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30357">
        <source>high cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30358">
        <source>low cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30360">
        <source>EQ band %1 frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30361">
        <source>EQ band %1 Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30362">
        <source>EQ band %1 gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30363">
        <source>EQ band %1 type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30365">
        <source>high-pass frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30366">
        <source>high-pass type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30367">
        <source>low-pass frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30368">
        <source>low-pass type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30410">
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30411">
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30412">
        <source>low band frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30413">
        <source>low band gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30414">
        <source>high band frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30415">
        <source>high band gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30416">
        <source>switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30417">
        <source>peak frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30418">
        <source>peak gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30419">
        <source>peak width</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30420">
        <source>shelf frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30421">
        <source>shelf gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30422">
        <source>shelf width</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30423">
        <source>spare mute bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30380">
        <source>BYPASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30381">
        <source>Butterworth -6dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30382">
        <source>Bessel -6dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30383">
        <source>Butterworth -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30384">
        <source>Bessel -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30385">
        <source>Linkwitz-Riley -12dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30386">
        <source>Butterworth -18dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30387">
        <source>Bessel -18dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30388">
        <source>Butterworth -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30389">
        <source>Bessel -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30390">
        <source>Linkwitz-Riley -24dB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30391">
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30392">
        <source>Low Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30393">
        <source>High Shelf</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30394">
        <source>Low Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30395">
        <source>High Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30438">
        <source>out of range</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30430">
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30431">
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30432">
        <source>inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30433">
        <source>normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30434">
        <source>muted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30435">
        <source>unmuted</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30404">
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30405">
        <source>Level %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30406">
        <source>AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30254">
        <source>DVD</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30255">
        <source>BGM</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30437">
        <source>stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30436">
        <source>mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30376">
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30375">
        <source>%1 (%2 to %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30440">
        <source>No change</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30441">
        <source>%1 EQ band %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30442">
        <source>%1 %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30445">
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30443">
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30444">
        <source>%1: %2 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30446">
        <source>%1 parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30329">
        <source>Aux</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30352">
        <source>mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30353">
        <source>stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30370">
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30371">
        <source>%1 (%2 to %3); type a value in the box below and press Enter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30372">
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30373">
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30449">
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30447">
        <source>%1 from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30448">
        <source>%1 parameters from %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30046">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30055">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30054">
        <source>   Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30059">
        <source>   Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30058">
        <source>FBT</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30053">
        <source>Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30060">
        <source>Gate</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30083">
        <source>Inv</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30061">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30064">
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30099">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30066">
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30067">
        <source>  Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30068">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30070">
        <source>L Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30126">
        <source>R Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30024">
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30096">
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30071">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30072">
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30074">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30075">
        <source>  Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30078">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30081">
        <source>AGC</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30112">
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30111">
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30086">
        <source>  Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30087">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30034">
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30028">
        <source>Mic&amp;&amp;Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30116">
        <source>Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30117">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30118">
        <source>L/R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30119">
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30121">
        <source>Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30122">
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30240">
        <source>Echo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30241">
        <source>Reverb</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30242">
        <source>RDly</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30243">
        <source>RRep</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30244">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30245">
        <source>Double</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30246">
        <source>Mono</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30247">
        <source>Stereo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30248">
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30249">
        <source>Pre Dly</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30250">
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30251">
        <source>Exciter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30252">
        <source>Hi Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30253">
        <source>Lo Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30256">
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30652">
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30231">
        <source>LDly</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30048">
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30232">
        <source>LRep</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30049">
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30653">
        <source>Music BBE settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30654">
        <source>Mic exciter settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30668">
        <source>%1 in metres</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30015">
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30655">
        <source>FX4 Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30674">
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30676">
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30218">
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30219">
        <source>Cantora</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30202">
        <source>Low Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30203">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30204">
        <source>High Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30205">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30216">
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30217">
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30224">
        <source>AUTO</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30225">
        <source>In Auto mode, BBE will turn off automatically when MIC has signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30200">
        <source>BBE Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30670">
        <source>BBE peak Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30669">
        <source>What AUTO does</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30906">
        <source>Compare with file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30907">
        <source>Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30908">
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30909">
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30671">
        <source>Differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30910">
        <source>Apply selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30911">
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30912">
        <source>No differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30222">
        <source>Expert</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30223">
        <source>Cantora</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30210">
        <source>Low Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30211">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30212">
        <source>High Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30213">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30207">
        <source>Exciter Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30582">
        <source>MIC</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30583">
        <source>IN L</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30584">
        <source>IN R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30585">
        <source>OUT L</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30586">
        <source>OUT R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30587">
        <source>CNT</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30588">
        <source>WOOF</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30589">
        <source>AUX L</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30590">
        <source>AUX R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30580">
        <source>Level Meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30581">
        <source> Clip</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30591">
        <source>The unit does not answer level requests; the display has stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30592">
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30542">
        <source>UnLock</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30543">
        <source>UnLock Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30101">
        <source>Operation Lock</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30541">
        <source>Lock Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30001">
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30002">
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30003">
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30004">
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30005">
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30006">
        <source>Factory Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30007">
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30008">
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30009">
        <source>Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30010">
        <source>Tool Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30011">
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30012">
        <source>COM Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30014">
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30098">
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30102">
        <source>Level Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30970">
        <source>Network Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30031">
        <source>Memorize</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30032">
        <source>Forget</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30033">
        <source>U01</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30022">
        <source>Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30023">
        <source>Recall</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30026">
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30025">
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30650">
        <source>Phaser</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30651">
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30108">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30016">
        <source>Mic</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30017">
        <source>Music</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30018">
        <source>L/R</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30107">
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30020">
        <source>Woofer</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30021">
        <source>Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30089">
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30090">
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30408">
        <source>OnLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30407">
        <source>OffLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30304">
        <source>%1 change(s) never confirmed by the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30306">
        <source>%1 already exists. Replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30305">
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30311">
        <source>Opened %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30313">
        <source>Preset files (*.prs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30664">
        <source>Whole-unit files (*.unt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30409">
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30902">
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30903">
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30901">
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30904">
        <source>Copy A to B</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30905">
        <source>Copy B to A</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30913">
        <source>Compare with file…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30657">
        <source>Setting A</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30658">
        <source>Setting B</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30659">
        <source>%1: 1 command sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30660">
        <source>%1: %2 commands sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30374">
        <source>Main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30662">
        <source>Pages</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30663">
        <source>Status bar message</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30665">
        <source>Preset load</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30303">
        <source>The connection to the unit on %1 was lost; the editor is off line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30301">
        <source>On line: %1, &quot;%2&quot;, unit address %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30300">
        <source>Off line: changes stay in the editor; on connecting you choose whether the unit takes them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30302">
        <source>Unit not answering…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30312">
        <source>Not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30308">
        <source>%1: busy — another program is using it</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30309">
        <source>%1: no such device</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30307">
        <source>%1: permission denied — add the user to the dialout group</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30310">
        <source>Found &quot;%1&quot;, expected &quot;%2&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30656">
        <source>%1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30035">
        <source>Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30036">
        <source>No Device found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30037">
        <source>Scanning</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30038">
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30314">
        <source>Device Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30672">
        <source>Serial ports</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30673">
        <source>Scan progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30500">
        <source>IP Address : </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30501">
        <source>IP Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30502">
        <source>Port : </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30503">
        <source>TCP Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30504">
        <source>Find units on the network (UDP %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30505">
        <source>Find units on the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30506">
        <source>Units found</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30508">
        <source>Connect to the unit chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30677">
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30509">
        <source>Cannot listen on UDP %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30511">
        <source>On line: disconnect before connecting to another unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30510">
        <source>Listening on UDP %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30397">
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30607">
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30608">
        <source>Coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30605">
        <source>Phaser Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30609">
        <source>Bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30610">
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30593">
        <source>Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30594">
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30524">
        <source>Recall Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30601">
        <source>Early AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30602">
        <source>Tank AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30603">
        <source>Tank FF</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30604">
        <source>Tank FB</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30600">
        <source>Reverb Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30520">
        <source>Preset Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30521">
        <source>Preset name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30523">
        <source>Store Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30666">
        <source>%1 up</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30667">
        <source>%1 down</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30396">
        <source>EQ</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30398">
        <source>Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30399">
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30400">
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30401">
        <source>ByPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30369">
        <source>response</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30364">
        <source>EQ band %1 bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30402">
        <source>High Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30403">
        <source>Low Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30620">
        <source>COM Port Error!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30621">
        <source>The Control Unit&apos;s Type is UnMatched!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30622">
        <source>The Control Unit&apos;s Version is UnMatched!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30623">
        <source>You Must Connect First !!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30624">
        <source>No Saving Preset Exist!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30625">
        <source>Are you Sure to Reset Unit to Factory Default?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30626">
        <source>Uploading presets now, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30627">
        <source>Downloading presets now, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30628">
        <source>Password Error!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30629">
        <source>Check Time Out!</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30630">
        <source> The unit type is unmatched!! </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30631">
        <source> The file can not be loaded all presets !! </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30632">
        <source> The file not match the machine !! </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30522">
        <source>Preset Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30525">
        <source>Presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30526">
        <source> Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30527">
        <source>         Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30678">
        <source>equaliser</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30647">
        <source>%1 cannot be reached: no answer within the connection time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30642">
        <source>%1 refused the connection: nothing is listening on that port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30643">
        <source>%1: the host name is not known.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30644">
        <source>The connection to %1 was closed by the other end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30645">
        <source>%1 cannot be reached: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30646">
        <source>The connection to %1 was lost: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30633">
        <source>Cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30634">
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30635">
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30612">
        <source>Cannot connect to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30613">
        <source>Connecting IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30614">
        <source>Network Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30615">
        <source>The unit at %1 stopped answering.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30616">
        <source>%1 accepted the connection, but no unit answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30617">
        <source>Another transfer is still running; wait until it has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30679">
        <source>Scroll the page up and down</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30680">
        <source>Scroll the page left and right</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30682">
        <source>block %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30683">
        <source>%1 names slot %2, which is not a user preset slot (4 to 19)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30684">
        <source>%1 (U%2): </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30685">
        <source>the preset image is %1 bytes long instead of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30686">
        <source>%1 has the value %2, outside its range %3 to %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30706">
        <source>The unit did not confirm the new lock password; its panel may not be locked. Connect again and check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30690">
        <source>the unit stopped answering</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30691">
        <source>the connection to the unit was lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30692">
        <source>it was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30693">
        <source>the session ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30694">
        <source>The preset was not loaded: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30695">
        <source>The file was not downloaded: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30696">
        <source>The preset name can hold up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30697">
        <source>The upload stopped (%1): %2 was not completed. Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30698">
        <source>The preset load stopped (%1) after %2 of %3 commands were acknowledged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30699">
        <source>nothing was written; the unit keeps its presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30700">
        <source>%1 now hold the file&apos;s presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30701">
        <source>%1 is incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30702">
        <source>%1 still hold their old presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30703">
        <source>; </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30704">
        <source>The download stopped (%1): %2. Download the same file again to complete it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30705">
        <source>The unit header in this file differs from the unit&apos;s own.
Unit: %1
File: %2
Write the file&apos;s header into the unit with its presets?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30681">
        <source>%1: not a serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30707">
        <source>The unit keeps up to 7 characters: letters A-Z and a-z, digits, space and ASCII punctuation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30708">
        <source>The file is damaged: the line end after preset %1 is missing or changed, so the presets after it cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30709">
        <source>The file holds %1 bytes after its 16 presets; a whole-unit file ends with the 16th preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30710">
        <source>Preset number</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30711">
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30720">
        <source>The editor holds changes made while it was off line; the unit holds other settings. Which settings count?</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30721">
        <source>Send the editor&apos;s settings to the unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30722">
        <source>Show the unit&apos;s settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30723">
        <source>Sending the editor&apos;s settings to the unit…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30724">
        <source>The unit&apos;s settings are shown; the changes made off line were not sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30725">
        <source>Preset loaded: the unit confirmed all %1 settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30729">
        <source>The download is complete, but the unit did not answer after its restart. Check that it is switched on and connected, then press Connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30730">
        <source>The unit restarted and answers again; the pages show what it holds now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30728">
        <source>The unit restarts; the editor reads it again as soon as it answers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30727">
        <source>the unit header</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30726">
        <source>Download complete: %1 written. The unit restarts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30731">
        <source>The unit stopped answering.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30732">
        <source>The network connection was closed or broken.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30733">
        <source>The serial port failed: the cable or the USB adapter may have been unplugged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30741">
        <source>Copied %1 to %2; %3 commands sent to the unit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30742">
        <source>Copied %1 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30734">
        <source>Recalled %1 &quot;%2&quot;; the pages show it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30735">
        <source>Stored the settings as &quot;%1&quot; in %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30736">
        <source>The unit was reset to its factory settings and read again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30737">
        <source>Working status: %1. Off line: the unit was not told.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30738">
        <source>Working status: %1. The unit confirmed it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30743">
        <source>The panel is locked with the new password. The editor has disconnected; connecting again asks for the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30740">
        <source>The upload was not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="30739">
        <source>Saved %1 presets to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31000">
        <source>Editor for the four-channel karaoke effects processor</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31001">
        <source>Network link: %1, TCP port %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31002">
        <source>Serial link: %1 at 9600 baud, 8 data bits, no parity, 1 stop bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31010">
        <source>Connect goes to %1, TCP port %2, as the unit announced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31011">
        <source>Connect goes to %1, TCP port %2 from the Port field: the unit announced no port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31500">
        <source>Confirm Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31501">
        <source>The two passwords differ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31502">
        <source>Store in the selected preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31503">
        <source>Presets on the unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31504">
        <source>Double-click a preset to recall it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31100">
        <source>Rooms of the venue</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31103">
        <source>Open…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31104">
        <source>Open a venue file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31105">
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31106">
        <source>Save the venue file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31107">
        <source>Save As…</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31108">
        <source>Save the venue in another file</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31109">
        <source>Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31110">
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31111">
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31112">
        <source>Rooms</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31113">
        <source>Room : </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31114">
        <source>Room name</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31115">
        <source>Host : </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31116">
        <source>Room host address</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31117">
        <source>Room TCP port</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31118">
        <source>Password : </source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31119">
        <source>Room panel password (may stay empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31120">
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31121">
        <source>Add the room</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31122">
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31123">
        <source>Change or rename the room chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31124">
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31125">
        <source>Remove the room chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31126">
        <source>Connect to Room</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31127">
        <source>Connect to the room chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31101">
        <source>No venue file open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31128">
        <source>Rooms not saved in a venue file yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31129">
        <source>Venue file: %1 (changes not saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31102">
        <source>Venue file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31130">
        <source>The room cannot be added: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31131">
        <source>The room cannot be changed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31132">
        <source>Venue saved in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31133">
        <source>Venue files (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31134">
        <source>Save Venue File</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31135">
        <source>Open Venue File</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31136">
        <source>The venue file %1 cannot be opened: it is missing, or you may not read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31137">
        <source>The venue file %1 cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31138">
        <source>%1 is a folder, not a venue file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31139">
        <source>%1 is too large for a venue file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31140">
        <source>%1 is not a venue file the editor can read: room %2 has a field it does not know or of the wrong kind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31141">
        <source>%1 is not a venue file the editor can read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31142">
        <source>The venue file %1 cannot be used: room %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31143">
        <source>The venue file %1 holds panel passwords and other users may read it. Make it private (chmod 600 %1) and open it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31144">
        <source>The venue cannot be saved in %1: the file or its folder cannot be written, or the disk is full. The file on disk is as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31145">
        <source>The venue file %1 cannot be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31150">
        <source>a room needs a name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31151">
        <source>a room name does not begin or end with a space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31152">
        <source>a room name has at most %1 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31153">
        <source>a room name does not begin with a dot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31154">
        <source>a room name holds no control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31155">
        <source>a room name names the room&apos;s files, so it holds none of / \ : * ? &quot; &lt; &gt; |</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31156">
        <source>the room has no host address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31157">
        <source>the host is not an IPv4 or IPv6 address or a host name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31158">
        <source>the host carries a port: give the port in the Port field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31159">
        <source>the port is a number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31160">
        <source>a panel password is four printable characters (letters, digits, signs), or none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31161">
        <source>another room has the same name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31162">
        <source>another room lists the same unit (host and port).</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="31170">
        <source>Room &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
